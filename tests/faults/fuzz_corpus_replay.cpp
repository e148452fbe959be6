// A fuzz target's corpus run once through the target in the ordinary (sanitized) test build, so
// that every input the fuzzer keeps, and every crash it found and that was added to the corpus,
// stays a regression case without clang or libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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

TEST(FuzzCorpus, EveryInputKeepsTheTargetsPromises) {
    const std::vector<std::filesystem::path> files = corpusFiles();
    ASSERT_FALSE(files.empty()) << BRENNWERK_FUZZ_CORPUS;
    for (const std::filesystem::path& file : files) {
        // A broken promise aborts the program; the last name printed is the input that did it.
        std::fprintf(stderr, "%s\n", file.filename().c_str());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (LLVMFuzzerInitialize != nullptr)
        LLVMFuzzerInitialize(&argc, &argv);
    return RUN_ALL_TESTS();
}
