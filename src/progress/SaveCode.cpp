/*
 * Packs the progress into a row of 5-bit letters and unpacks it again. Encode checks the ranges,
 * turns each mountain map into a bit mask, writes all fields high bit first through BitWriter,
 * then appends a check letter and the dashes. Decode goes the other way: letters to values, then
 * length, check sum and format, then BitReader takes the same fields in the same order, and the
 * ranges are checked last. The field widths and their order are shared by both directions, so
 * changing either one makes codes already handed out read wrongly.
 */
#include "progress/SaveCode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quillfen::GameLogic {
namespace {

// A letter's position is its value, used by Encode to write and by LetterValue to read; reordering
// the string changes what existing codes mean.
constexpr std::string_view KAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int KBase = 32;
constexpr int KBitsPerLetter = 5;
constexpr int KGroup = 4;

// The fields after the format letter, in order, and their widths in bits.
constexpr int KLoginBits = 1;
constexpr int KMountainBits = 5;
constexpr int KMaskBits = SaveCode::KMaxMountain;
constexpr int KCountBits = 20;
// 1 + 5 + 2 * 20 + 20 = 66 bits.
constexpr int KPayloadBits = KLoginBits + KMountainBits + 2 * KMaskBits + KCountBits;
// Rounded up: (66 + 4) / 5 = 14 letters, which hold 70 bits and leave 4 unused.
constexpr int KPayloadLetters = (KPayloadBits + KBitsPerLetter - 1) / KBitsPerLetter;
// Format letter, 14 payload letters and check letter make 16. These asserts stop the build when a
// limit in the header no longer fits its field.
static_assert(1 + KPayloadLetters + 1 == SaveCode::KLetters);
static_assert(SaveCode::KMaxMountain < (1 << KMountainBits));
static_assert(SaveCode::KMaxLightCount == (1 << KCountBits) - 1);

using Letters = std::vector<int>;  // values 0..31

std::optional<int> LetterValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const std::size_t at = KAlphabet.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

// Luhn's scheme over base 32: catches every single wrong letter and every swap of two
// neighbouring letters, the mistakes of someone copying by hand.
int LuhnSum(const Letters& letters, bool lastIsCheck) {
    int sum = 0;
    // Doubling alternates from the right, and the check letter itself is not doubled. Starting
    // with a doubled letter when it is still absent gives each letter the same weight in both
    // uses.
    bool twice = !lastIsCheck;
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        int addend = *it * (twice ? 2 : 1);
        // Adds the two base-32 digits of the product: 20 doubled is 40, which becomes 1 + 8 = 9.
        // Doubling and folding sends 0..31 to 32 different values, so one wrong letter must change
        // the sum.
        addend = addend / KBase + addend % KBase;
        sum += addend;
        twice = !twice;
    }
    return sum % KBase;
}

// The value that brings the full sum to a multiple of 32. For letters 1, 20 the sum is 1 + 9 = 10,
// so the check is 22. The outer remainder turns 32 into 0 when the sum is already 0.
int CheckLetter(const Letters& letters) { return (KBase - LuhnSum(letters, false)) % KBase; }

// Fields run across letter borders: after the format letter, login 1 and mountain 3 give bits 1
// and 00011, so the next letter is 10001 = 17 and the last 1 opens the one after it.
class BitWriter {
public:
    void Put(std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) PutBit((value >> bit) & 1u);
    }
    // Fills the last letter with zero bits; Decode insists that they are zero.
    Letters Finish() {
        while (filled_ != 0) PutBit(0);
        return letters_;
    }

private:
    void PutBit(std::uint32_t bit) {
        current_ = (current_ << 1) | static_cast<int>(bit);
        if (++filled_ == KBitsPerLetter) {
            letters_.push_back(current_);
            current_ = 0;
            filled_ = 0;
        }
    }
    Letters letters_;
    int current_ = 0;
    int filled_ = 0;
};

// Keeps a reference, so the letters must outlive the reader. It does not check for the end: the
// caller must have made sure that enough letters are there.
class BitReader {
public:
    BitReader(const Letters& letters, std::size_t first) : letters_(letters), next_(first * KBitsPerLetter) {}
    std::uint32_t Take(int bits) {
        std::uint32_t value = 0;
        for (int i = 0; i < bits; ++i, ++next_) {
            const int letter = letters_[next_ / KBitsPerLetter];
            // `next_` counts bits from the front, the high bit of a letter first. Bit 11 is in
            // letter 2 at place 1, so it is shifted down by 3.
            const int shift = KBitsPerLetter - 1 - static_cast<int>(next_ % KBitsPerLetter);
            value = (value << 1) | static_cast<std::uint32_t>((letter >> shift) & 1);
        }
        return value;
    }

private:
    const Letters& letters_;
    std::size_t next_;
};

std::optional<std::uint32_t> MaskOf(const StatusMap& map, std::string_view what, std::string* reason) {
    std::uint32_t mask = 0;
    for (const auto& [index, value] : map) {
        // False entries are skipped before the range check, so an unlit mountain 25 does not stop
        // an export.
        if (!value) continue;
        if (index < 1 || index > SaveCode::KMaxMountain) {
            if (reason) *reason = std::string(what) + " mountain " + std::to_string(index) + " is outside 1.." +
                                  std::to_string(SaveCode::KMaxMountain);
            return std::nullopt;
        }
        // Mountain 1 is bit 0, so mountain 3 sets 4.
        mask |= 1u << (index - 1);
    }
    return mask;
}

// Ascending order, true entries only: the form a player's own play would have written, near enough.
StatusMap MapOf(std::uint32_t mask) {
    StatusMap map;
    for (int index = 1; index <= SaveCode::KMaxMountain; ++index)
        if (mask & (1u << (index - 1))) map.Set(index, true);
    return map;
}

// Gives 0 for an empty mask, which passes the upper limit in Decode.
int HighestIndex(std::uint32_t mask) {
    int highest = 0;
    for (int index = 1; index <= SaveCode::KMaxMountain; ++index)
        if (mask & (1u << (index - 1))) highest = index;
    return highest;
}

SaveCode::Result Refuse(SaveCode::Problem problem, std::string reason) {
    return SaveCode::Result{problem, "save code refused: " + std::move(reason), std::nullopt};
}

}  // namespace

std::optional<std::string> SaveCode::Encode(const Progress& progress, std::string* reason) {
    if (progress.currentMountain < 1 || progress.currentMountain > KMaxMountain) {
        if (reason) *reason = "current mountain " + std::to_string(progress.currentMountain) + " is outside 1.." +
                              std::to_string(KMaxMountain);
        return std::nullopt;
    }
    if (progress.lightCount < 0 || progress.lightCount > KMaxLightCount) {
        if (reason) *reason = "light count " + std::to_string(progress.lightCount) + " is outside 0.." +
                              std::to_string(KMaxLightCount);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> lit = MaskOf(progress.lit, "lit", reason);
    if (!lit) return std::nullopt;
    const std::optional<std::uint32_t> discovered = MaskOf(progress.discovered, "discovered", reason);
    if (!discovered) return std::nullopt;

    BitWriter writer;
    writer.Put(KFormat, KBitsPerLetter);
    writer.Put(progress.loggedIn ? 1 : 0, KLoginBits);
    writer.Put(static_cast<std::uint32_t>(progress.currentMountain), KMountainBits);
    writer.Put(*lit, KMaskBits);
    writer.Put(*discovered, KMaskBits);
    writer.Put(static_cast<std::uint32_t>(progress.lightCount), KCountBits);
    Letters letters = writer.Finish();
    letters.push_back(CheckLetter(letters));

    std::string code;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % KGroup == 0) code += '-';
        code += KAlphabet[static_cast<std::size_t>(letters[i])];
    }
    return code;
}

SaveCode::Result SaveCode::Decode(std::string_view text, int highestMountain) {
    Letters letters;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '-' || c == ' ' || (c >= '\t' && c <= '\r')) continue;
        const std::optional<int> value = LetterValue(c);
        if (!value) {
            const bool printable = c > ' ' && c < 0x7f;
            return Refuse(Problem::BadLetter, (printable ? "'" + std::string(1, c) + "'" : std::string("a byte")) +
                                                  " at character " + std::to_string(at + 1) +
                                                  " is not a letter of a save code");
        }
        letters.push_back(*value);
    }
    if (letters.empty()) return Refuse(Problem::Empty, "the code is empty");

    // The format is read before the check sum because the expected length is known just for this
    // format; a code of another format goes on to the check letter at any length.
    const int format = letters.front();
    if (format == KFormat && letters.size() != static_cast<std::size_t>(KLetters))
        return Refuse(Problem::WrongLength, "the code has " + std::to_string(letters.size()) + " letters, not " +
                                                std::to_string(KLetters) + " (cut short or run together?)");
    // A lone letter 0 would sum to 0 and pass, hence the size test. The sum comes before the
    // newer-format answer, so a mistyped first letter is reported as damage.
    if (letters.size() < 2 || LuhnSum(letters, true) != 0)
        return Refuse(Problem::Damaged, "its check letter does not match (a letter was mistyped or lost)");
    if (format > KFormat)
        return Refuse(Problem::NewerFormat, "it was made by a newer version of the game (format " +
                                                std::to_string(format) + "; this one reads format " +
                                                std::to_string(KFormat) + ")");
    if (format != KFormat) return Refuse(Problem::Damaged, "format " + std::to_string(format) + " is unknown");

    BitReader reader(letters, 1);
    Progress progress;
    progress.loggedIn = reader.Take(KLoginBits) == 1;
    progress.currentMountain = static_cast<int>(reader.Take(KMountainBits));
    const std::uint32_t lit = reader.Take(KMaskBits);
    const std::uint32_t discovered = reader.Take(KMaskBits);
    progress.lightCount = static_cast<int>(reader.Take(KCountBits));
    if (reader.Take(KPayloadLetters * KBitsPerLetter - KPayloadBits) != 0)
        return Refuse(Problem::Damaged, "its unused bits are not zero");

    const int highest = highestMountain < KMaxMountain ? highestMountain : KMaxMountain;
    // Five bits can hold 0..31, so 0 and everything above the limit must be refused here. A
    // `highestMountain` below 1 refuses every code.
    if (progress.currentMountain < 1 || progress.currentMountain > highest)
        return Refuse(Problem::OutOfRange, "its current mountain " + std::to_string(progress.currentMountain) +
                                               " is not one of mountains 1.." + std::to_string(highest));
    for (const auto& [mask, what] : std::array{std::pair{lit, "lit"}, std::pair{discovered, "discovered"}}) {
        if (HighestIndex(mask) > highest)
            return Refuse(Problem::OutOfRange, std::string("it names ") + what + " mountain " +
                                                   std::to_string(HighestIndex(mask)) + " of mountains 1.." +
                                                   std::to_string(highest));
    }
    progress.lit = MapOf(lit);
    progress.discovered = MapOf(discovered);
    return Result{Problem::None, {}, std::move(progress)};
}

}  // namespace Quillfen::GameLogic
