/*
 * Checks IsPlainPcmWav against file heads built in memory, and how the name of a converted cue
 * depends on the source file's path, size, time and inode. WavHead assembles the WAV heads, with
 * Le writing their numbers, and each row of kHeads becomes one named test.
 */
#include "base/CueFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace merk::base {

namespace {

// Lowest byte first, as RIFF stores numbers: Le(22050, 4) gives 22 56 00 00 in hex.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// The start of a WAV file: RIFF header, an optional chunk before the format chunk, the format
// chunk and the head of the data chunk.
std::string WavHead(int format, int channels, int bits, const std::string& before = "") {
    // Sixteen bytes. For 16-bit stereo the byte rate is 22050 * 2 * 16 / 8 = 88200 and the frame
    // size 4.
    std::string fmt = Le(format, 2) + Le(channels, 2) + Le(22050, 4) +
                      Le(22050 * channels * bits / 8, 4) + Le(channels * bits / 8, 2) + Le(bits, 2);
    return "RIFF" + Le(1000, 4) + "WAVE" + before + "fmt " + Le(fmt.size(), 4) + fmt + "data" +
           Le(100, 4);
}

struct HeadRow {
    const char* name;
    std::string head;
    bool plain;
};

// GoogleTest prints a failing row through this, by its name instead of its raw bytes.
void PrintTo(const HeadRow& row, std::ostream* os) {
    *os << row.name;
}

// The LIST chunk has the odd length 5, hence a padding byte that is not in its length. Cut at 30
// bytes, the format chunk keeps 10 of its 16 and loses the bits per sample. A chunk length of
// 0xFFFFFFFF would wrap a 32-bit position.
const std::vector<HeadRow> kHeads = {
    {"Pcm8Mono", WavHead(1, 1, 8), true},
    {"Pcm16Stereo", WavHead(1, 2, 16), true},
    {"ChunkBeforeFormat", WavHead(1, 1, 16, "LIST" + Le(5, 4) + "abcde" + '\0'), true},
    {"Pcm24", WavHead(1, 1, 24), false},
    {"Pcm32", WavHead(1, 1, 32), false},
    {"Float32", WavHead(3, 1, 32), false},
    {"ImaAdpcm", WavHead(0x11, 1, 4), false},
    {"MuLaw", WavHead(7, 1, 8), false},
    {"ALaw", WavHead(6, 1, 8), false},
    {"Extensible16", WavHead(0xFFFE, 2, 16), false},
    {"SixChannels", WavHead(1, 6, 16), false},
    {"FormatChunkCutShort", WavHead(1, 1, 16).substr(0, 30), false},
    {"Flac", "fLaC\0\0\0\x22", false},
    {"OggVorbis", "OggS\0\x02\0\0", false},
    {"Empty", "", false},
    {"HugeChunkLength", "RIFF" + Le(1000, 4) + "WAVE" + "junk" + Le(0xFFFFFFFF, 4), false},
};

class IsPlainPcmWavTest : public ::testing::TestWithParam<HeadRow> {};

TEST_P(IsPlainPcmWavTest, TellsWhatPlaysUnconverted) {
    EXPECT_EQ(IsPlainPcmWav(GetParam().head), GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Heads, IsPlainPcmWavTest, ::testing::ValuesIn(kHeads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConvertedCueName, ChangesWithEveryPartOfTheVersion) {
    const CueFileVersion base{"/home/kim/Merkflunder/sub/bip.wav", 4410, 1700000000123456789, 42};
    const std::string name = ConvertedCueName(base);
    EXPECT_EQ(name, ConvertedCueName(base));
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // name begins with the prefix.
    EXPECT_EQ(name.rfind(ConvertedCuePrefix(base.absolutePath), 0), 0u);
    EXPECT_EQ(name.size(), 16 + 1 + 16 + 4u);

    // Each copy differs from base in one field, so a field missing from the name shows up at its
    // own index.
    std::vector<CueFileVersion> others(4, base);
    others[0].size += 1;
    others[1].modifiedNs += 1;
    others[2].inode += 1;
    others[3].absolutePath = "/home/kim/Merkflunder/sub/hahn.wav";
    for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_NE(ConvertedCueName(others[i]), name) << i;
    // A replaced file keeps the prefix of its path, another path has its own.
    EXPECT_EQ(ConvertedCueName(others[0]).rfind(ConvertedCuePrefix(base.absolutePath), 0), 0u);
    EXPECT_NE(ConvertedCuePrefix(others[3].absolutePath), ConvertedCuePrefix(base.absolutePath));
}

} // namespace

} // namespace merk::base
