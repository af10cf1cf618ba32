// Sections: reading; PNG (chunks, header, data against the pixels it claims); Ogg (pages,
// the two header packets stb_vorbis trusts, samples against packets).
#include "platform/resources/MediaCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/base/FileBytes.h"

namespace Platform {
namespace {

// Most significant byte first, as PNG stores its numbers: 00 00 01 00 is 256. Four bytes must be
// readable at `p`.
std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
// Least significant byte first, as Ogg and Vorbis store theirs: the same 00 00 01 00 is 65536
// here.
std::uint32_t LittleEndian32(const unsigned char* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint64_t LittleEndian64(const unsigned char* p) {
    return LittleEndian32(p) | (std::uint64_t(LittleEndian32(p + 4)) << 32);
}

// Unsigned on purpose: a plain char of 0x80 or more can be negative, which would spoil the shifts
// and table lookups.
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// PNG's CRC-32 (reflected, 0xEDB88320).
std::uint32_t PngCrc(const unsigned char* data, std::size_t size) {
    // Built once, on the first call: entry n is what byte n becomes after eight single-bit steps,
    // so the loop below needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Ogg's CRC-32 (0x04C11DB7, not reflected, no final xor), carried on from `crc`.
std::uint32_t OggCrc(std::uint32_t crc, const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            // In this form bits leave at the top, so the byte starts in the highest eight bits and
            // the test looks at bit 31.
            std::uint32_t c = n << 24;
            for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[n] = c;
        }
        return t;
    }();
    // The running value goes in and comes out unaltered, so one checksum can be taken over several
    // pieces, as ReadOggPage does around the checksum field.
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Samples per pixel of a PNG colour type. A palette picture (3) counts one, because its data holds
// indices, not colours. Unknown types give 0, but PngDepthAllowed has refused them before the row
// size is computed.
int PngChannels(int colourType) {
    switch (colourType) {
        case 0: return 1;
        case 2: return 3;
        case 3: return 1;
        case 4: return 2;
        case 6: return 4;
        default: return 0;
    }
}

bool PngDepthAllowed(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Deflate never expands data by more than this factor (a run of 258 bytes in under two bits).
constexpr std::uint64_t KDeflateLargestRatio = 1032;

// Takes the 13 bytes of an IHDR chunk and sets `rawBytes` to the unpacked size they imply, which
// PngProblem holds against the compressed data. When a problem is returned, `rawBytes` is left as
// it was.
std::optional<std::string> PngHeaderProblem(const unsigned char* header, std::uint64_t& rawBytes) {
    const std::uint32_t width = BigEndian32(header), height = BigEndian32(header + 4);
    const int depth = header[8], colourType = header[9];
    if (width == 0 || height == 0 || width > MediaCheck::KLargestSide || height > MediaCheck::KLargestSide)
        return "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
               std::to_string(MediaCheck::KLargestSide) + " a side)";
    if (!PngDepthAllowed(colourType, depth))
        return "colour type " + std::to_string(colourType) + " with " + std::to_string(depth) + " bits is not PNG";
    if (header[10] != 0 || header[11] != 0 || header[12] > 1) return "an unknown compression, filter or interlace method";
    // Bits are rounded up to whole bytes and each row has one filter byte in front: 10 pixels of
    // colour type 2 at 8 bits take (240 + 7) / 8 + 1 = 31 bytes.
    const std::uint64_t rowBytes = (std::uint64_t(width) * std::uint64_t(PngChannels(colourType)) * std::uint64_t(depth) + 7) / 8 + 1;
    // Interlacing adds at most a filter byte per row of each of its seven passes.
    rawBytes = rowBytes * height + (header[12] ? 7u * height : 0u);
    return std::nullopt;
}

// One page as ReadOggPage finds it. `lacing` and `body` point into the caller's bytes, so they
// must not outlive them.
struct OggPage {
    std::uint8_t flags = 0;
    std::uint64_t granule = 0;
    std::uint32_t serial = 0;
    const unsigned char* lacing = nullptr;
    std::size_t segments = 0;
    const unsigned char* body = nullptr;
    std::size_t size = 0;  // header, lacing and body
};

// `at` must not lie past the end of `bytes`, or `left` would wrap. `page` may be half filled when
// a problem is returned, so use it only on success.
std::optional<std::string> ReadOggPage(std::string_view bytes, std::size_t at, OggPage& page) {
    const std::string where = " (the page at byte " + std::to_string(at) + ")";
    const std::size_t left = bytes.size() - at;
    const unsigned char* p = Bytes(bytes) + at;
    // The fixed part of a page header is 27 bytes; testing the length first keeps memcmp and the
    // field reads below inside the file.
    if (left < 27 || std::memcmp(p, "OggS", 4) != 0) return "not an Ogg page" + where;
    if (p[4] != 0) return "an unknown Ogg version" + where;
    page.flags = p[5];
    page.granule = LittleEndian64(p + 6);
    page.serial = LittleEndian32(p + 14);
    page.segments = p[26];
    if (left < 27 + page.segments) return "the page is cut short" + where;
    page.lacing = p + 27;
    std::size_t bodySize = 0;
    // The body's size is known only by adding up the lacing bytes, which is why the length is
    // tested once before this loop and again after it.
    for (std::size_t i = 0; i < page.segments; ++i) bodySize += page.lacing[i];
    page.size = 27 + page.segments + bodySize;
    if (left < page.size) return "the page is cut short" + where;
    page.body = page.lacing + page.segments;
    // The checksum covers the page with its own four bytes taken as zero.
    static constexpr unsigned char zeros[4] = {};
    std::uint32_t crc = OggCrc(0, p, 22);
    crc = OggCrc(crc, zeros, 4);
    crc = OggCrc(crc, p + 26, page.size - 26);
    if (crc != LittleEndian32(p + 22)) return "the page's checksum is wrong" + where;
    return std::nullopt;
}

// Checks the first Vorbis packet and hands back the exponent of its long block, from which
// OggVorbisProblem works out how many samples a packet can give.
std::optional<std::string> IdentificationProblem(std::string_view packet, int& largestBlockExponent) {
    const unsigned char* p = Bytes(packet);
    if (packet.size() < 30 || p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0)
        return "the first packet is not a Vorbis identification header";
    if (LittleEndian32(p + 7) != 0) return "an unknown Vorbis version";
    const int channels = p[11];
    if (channels < 1 || channels > 2) return std::to_string(channels) + " channels (the game plays mono or stereo)";
    if (LittleEndian32(p + 12) == 0) return "a sample rate of 0";
    // One byte holds both block sizes as powers of two: 0xB8 means a short block of 2^8 = 256
    // samples and a long one of 2^11 = 2048.
    const int shortBlock = p[28] & 0x0F, longBlock = p[28] >> 4;
    if (shortBlock < 6 || longBlock > 13 || shortBlock > longBlock) return "block sizes Vorbis does not allow";
    if (!(p[29] & 1)) return "the identification header has no framing bit";
    largestBlockExponent = longBlock;
    return std::nullopt;
}

// stb_vorbis sizes its allocations from these counts without looking at the packet's length.
std::optional<std::string> CommentProblem(std::string_view packet) {
    const unsigned char* p = Bytes(packet);
    if (packet.size() < 7 || p[0] != 3 || std::memcmp(p + 1, "vorbis", 6) != 0)
        return "the second packet is not a Vorbis comment header";
    std::size_t at = 7;
    // Reads the next 4-byte length and steps past it. Each advance of `at` is tested against the
    // bytes left first, so `at` never passes the packet's end and the subtractions cannot wrap.
    auto length = [&](std::uint64_t& value) {
        if (packet.size() - at < 4) return false;
        value = LittleEndian32(p + at);
        at += 4;
        return true;
    };
    std::uint64_t vendor = 0, count = 0;
    if (!length(vendor) || vendor > packet.size() - at) return "the comment header's vendor text runs past its end";
    at += vendor;
    // Each comment takes at least the 4 bytes of its own length, so 40 bytes left can hold no more
    // than 10. This also bounds the loop below.
    if (!length(count) || count > (packet.size() - at) / 4)
        return "the comment header claims " + std::to_string(count) + " comments, more than its bytes hold";
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t size = 0;
        if (!length(size) || size > packet.size() - at) return "comment " + std::to_string(i) + " runs past the header's end";
        at += size;
    }
    if (at >= packet.size() || !(p[at] & 1)) return "the comment header has no framing bit";
    return std::nullopt;
}

}  // namespace

// `why` is written only when there is a problem, so callers must test the result and not the text.
std::optional<std::string> MediaCheck::ReadFile(const std::string& path, std::string& why) {
    FileBytes file = ReadFileBytes(path, KLargestFile);
    switch (file.problem) {
        case FileBytes::Problem::None: break;
        case FileBytes::Problem::CannotOpen: why = "cannot open the file"; break;
        case FileBytes::Problem::TooLarge:
            why = std::to_string(file.size) + " bytes is larger than any picture or sound the game takes";
            break;
        case FileBytes::Problem::CannotRead: why = "cannot read the file"; break;
    }
    return std::move(file.bytes);
}

// Walks the chunks from the signature to IEND, testing each one's length and checksum before using
// its contents, then compares the size the header claims with the amount of compressed data. No
// pixels are unpacked here.
std::optional<std::string> MediaCheck::PngProblem(std::string_view bytes) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return "not a PNG file";
    std::uint64_t rawBytes = 0, dataBytes = 0;
    bool sawHeader = false;
    for (std::size_t at = 8;;) {
        const std::size_t left = bytes.size() - at;
        // A chunk without data is 12 bytes: length, type and checksum, 4 each.
        if (left < 12) return "the file ends before its IEND chunk (cut short?)";
        const unsigned char* chunk = Bytes(bytes) + at;
        const std::uint32_t length = BigEndian32(chunk);
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        // Compared with what is left, not added to `at`, so a huge length cannot overflow. It also
        // guarantees that `at` ends up no further than the end of the file below.
        if (length > left - 12)
            return "the " + type + " chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes, but only " + std::to_string(left - 12) + " follow";
        // The checksum covers the type and the data but not the length field.
        if (PngCrc(chunk + 4, 4 + length) != BigEndian32(chunk + 8 + length))
            return "the " + type + " chunk at byte " + std::to_string(at) + " has a wrong checksum";
        if (!sawHeader) {
            if (type != "IHDR" || length != 13) return "the first chunk is not a header (IHDR)";
            if (std::optional<std::string> problem = PngHeaderProblem(chunk + 8, rawBytes)) return problem;
            sawHeader = true;
        } else if (type == "IDAT") {
            // The image data may be split over several IDAT chunks that form one compressed
            // stream, so their lengths are summed.
            dataBytes += length;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + std::size_t(length);
    }
    if (dataBytes == 0) return "no image data (IDAT)";
    // 100 bytes of data allow 100 * 1032 + 1024 = 104224 bytes of pixels; a header claiming more
    // is refused before anything is allocated for it.
    if (rawBytes > dataBytes * KDeflateLargestRatio + 1024)
        return "the header claims " + std::to_string(rawBytes) + " bytes of pixels, more than its " +
               std::to_string(dataBytes) + " bytes of data can hold";
    return std::nullopt;
}

// Goes through the pages in order and rebuilds packets from their segments. The first two packets
// are checked as soon as they are complete, the rest only counted, and the count then limits the
// length the stream may claim.
std::optional<std::string> MediaCheck::OggVorbisProblem(std::string_view bytes) {
    if (bytes.empty()) return "the file is empty";
    std::string packets[2];  // identification, comments
    std::size_t finishedPackets = 0, packetCount = 0;
    std::uint64_t lastGranule = 0;
    std::uint32_t serial = 0;
    int largestBlockExponent = 13;
    for (std::size_t at = 0, pageIndex = 0; at < bytes.size(); ++pageIndex) {
        OggPage page;
        if (std::optional<std::string> problem = ReadOggPage(bytes, at, page)) return problem;
        if (pageIndex == 0) {
            if (!(page.flags & 0x02)) return "the first page does not begin a stream";
            serial = page.serial;
        } else if (page.serial != serial) {
            return "more than one stream (the game plays one)";
        }
        const unsigned char* body = page.body;
        for (std::size_t i = 0; i < page.segments; ++i) {
            // Only the two packets to be checked are copied. The strings outlive the page, so a
            // packet continued on the next page keeps growing in the same one.
            if (finishedPackets < 2) packets[finishedPackets].append(reinterpret_cast<const char*>(body), page.lacing[i]);
            body += page.lacing[i];
            // A segment of 255 bytes means the packet goes on, a shorter one ends it: 600 bytes
            // are laced as 255, 255, 90, and exactly 255 as 255, 0.
            if (page.lacing[i] == 255) continue;
            ++packetCount;
            if (finishedPackets == 0) {
                if (std::optional<std::string> problem = IdentificationProblem(packets[0], largestBlockExponent))
                    return problem;
            } else if (finishedPackets == 1) {
                if (std::optional<std::string> problem = CommentProblem(packets[1])) return problem;
            }
            ++finishedPackets;
        }
        // All ones marks a page on which no packet ends, so it carries no position.
        if (page.granule != ~std::uint64_t(0)) lastGranule = page.granule;
        at += page.size;
    }
    // Vorbis has three header packets; this test also keeps packetCount - 3 below from wrapping.
    if (finishedPackets < 3) return "the Vorbis headers are incomplete (cut short?)";
    // Each audio packet gives at most half a long block of samples.
    const std::uint64_t mostSamples = (packetCount - 3) * (std::uint64_t(1) << largestBlockExponent) / 2;
    // With long blocks of 2048 samples, 10 packets are 3 headers and 7 of audio, so at most 7 *
    // 1024 = 7168 samples pass.
    if (lastGranule > mostSamples)
        return "the stream claims " + std::to_string(lastGranule) + " samples, more than its " +
               std::to_string(packetCount - 3) + " packets can hold";
    return std::nullopt;
}

}  // namespace Platform
