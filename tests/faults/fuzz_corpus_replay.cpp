// A fuzz target's corpus run once through the target in the ordinary (sanitized) test build, so
// that every input the fuzzer keeps, and every crash it found and that was added to the corpus,
// stays a regression case without clang or libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(BRENNWERK_FUZZ_CORPUS))
        files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The target checks its promises itself and aborts on a broken one (fuzzcheck.h), so each input
// runs in a process of its own that must end normally: a broken promise, a sanitizer finding or
// a crash fails that input, names it, and the replay goes on with the next.
TEST(FuzzCorpus, EveryInputKeepsTheTargetsPromises) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::filesystem::path> files = corpusFiles();
    ASSERT_FALSE(files.empty()) << BRENNWERK_FUZZ_CORPUS;
    for (const std::filesystem::path& file : files) {
        const std::string bytes = contentOf(file);
        EXPECT_EXIT(
            {
                LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size());
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "")
            << file.filename();
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    return RUN_ALL_TESTS();
}
