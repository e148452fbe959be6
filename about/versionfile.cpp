#include "versionfile.h"

#include "platform/numparse.h"
#include "platform/regional.h"

std::optional<double> serverVersionOf(std::string_view content) {
    const std::string_view run = content.substr(0, content.find_first_not_of("0123456789,"));
    return platform::tryStrToFloat(run, platform::germanSettings);
}
