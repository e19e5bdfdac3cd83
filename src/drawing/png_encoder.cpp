#include "drawing/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "base/errors.h"

namespace korv::drawing {

namespace {

// Deflate's limits.
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
// Tokens per block: each block gets its own codes, so the text of one part
// of a picture does not skew the codes of the flat parts of another.
constexpr std::size_t kBlockTokens = std::size_t{1} << 16;
constexpr int kHashBits = 15;
// Matches shorter than this look for a better one in the hash chains, up to
// kChain places back; the inside of matches up to kInsertShort bytes is
// entered in the chains.
constexpr std::size_t kGoodEnough = 32;
constexpr int kChain = 16;
constexpr std::size_t kInsertShort = 6;

// A literal byte (Dist 0) or a match of Len bytes Dist back.
struct Token {
    std::uint16_t Len;
    std::uint16_t Dist;
};

struct Code {
    std::uint16_t Bits = 0;  // reversed: deflate sends codes from their high bit
    std::uint8_t Length = 0;
};

class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // count at most 16.
    void Put(std::uint32_t value, int count) {
        acc_ |= static_cast<std::uint64_t>(value) << fill_;
        fill_ += count;
        if (fill_ >= 32) {
            const char b[4] = {static_cast<char>(acc_), static_cast<char>(acc_ >> 8), static_cast<char>(acc_ >> 16),
                               static_cast<char>(acc_ >> 24)};
            out_.append(b, 4);
            acc_ >>= 32;
            fill_ -= 32;
        }
    }
    void Put(const Code& c) { Put(c.Bits, c.Length); }
    void AlignToByte() {
        while (fill_ > 0) {
            out_.push_back(static_cast<char>(acc_ & 0xFF));
            acc_ >>= 8;
            fill_ = std::max(0, fill_ - 8);
        }
        acc_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t acc_ = 0;
    int fill_ = 0;
};

// Length symbols 257..285 with their extra bits, for a match length.
struct LengthCode {
    std::uint16_t Symbol;
    std::uint8_t ExtraBits;
    std::uint16_t Extra;
};

LengthCode LengthCodeOf(std::size_t length) {
    if (length == kMaxMatch) return {285, 0, 0};
    const auto v = static_cast<std::uint32_t>(length - kMinMatch);
    if (v < 8) return {static_cast<std::uint16_t>(257 + v), 0, 0};
    const int b = std::bit_width(v) - 1;  // 3..7
    const std::uint32_t top = (v >> (b - 2)) & 3;
    const std::uint32_t base = (4 | top) << (b - 2);
    return {static_cast<std::uint16_t>(257 + 4 * (b - 1) + top), static_cast<std::uint8_t>(b - 2),
            static_cast<std::uint16_t>(v - base)};
}

LengthCode DistanceCodeOf(std::size_t distance) {
    const auto v = static_cast<std::uint32_t>(distance - 1);
    if (v < 4) return {static_cast<std::uint16_t>(v), 0, 0};
    const int b = std::bit_width(v) - 1;  // 2..14
    const std::uint32_t top = (v >> (b - 1)) & 1;
    const std::uint32_t base = (2 | top) << (b - 1);
    return {static_cast<std::uint16_t>(2 * b + top), static_cast<std::uint8_t>(b - 1),
            static_cast<std::uint16_t>(v - base)};
}

// Huffman code lengths of at most limit bits for the frequencies; symbols
// of frequency 0 get none. At least two symbols are given a code, so every
// code is complete.
std::vector<std::uint8_t> CodeLengths(std::vector<std::uint32_t> freq, int limit) {
    std::size_t used = 0;
    for (std::uint32_t f : freq) used += f > 0 ? 1 : 0;
    for (std::size_t s = 0; used < 2 && s < freq.size(); ++s)
        if (freq[s] == 0) {
            freq[s] = 1;
            ++used;
        }
    std::vector<std::uint8_t> lengths(freq.size(), 0);
    for (;;) {
        // The two-queue construction over the symbols sorted by frequency.
        struct Node {
            std::uint64_t Weight;
            int Left;
            int Right;  // -1: a leaf; Left is then the symbol
        };
        std::vector<Node> nodes;
        for (std::size_t s = 0; s < freq.size(); ++s)
            if (freq[s] > 0) nodes.push_back({freq[s], static_cast<int>(s), -1});
        std::stable_sort(nodes.begin(), nodes.end(), [](const Node& a, const Node& b) { return a.Weight < b.Weight; });
        const std::size_t leaves = nodes.size();
        std::size_t next_leaf = 0, next_inner = leaves;
        auto take = [&]() {
            if (next_leaf < leaves && (next_inner >= nodes.size() || nodes[next_leaf].Weight <= nodes[next_inner].Weight))
                return static_cast<int>(next_leaf++);
            return static_cast<int>(next_inner++);
        };
        nodes.reserve(2 * leaves);
        while (nodes.size() - next_inner + (leaves - next_leaf) > 1) {
            const int a = take();
            const int b = take();
            nodes.push_back({nodes[static_cast<std::size_t>(a)].Weight + nodes[static_cast<std::size_t>(b)].Weight, a, b});
        }
        // Depths from the root down.
        std::vector<int> depth(nodes.size(), 0);
        int deepest = 0;
        for (std::size_t i = nodes.size(); i-- > leaves;) {
            const Node& n = nodes[i];
            depth[static_cast<std::size_t>(n.Left)] = depth[i] + 1;
            depth[static_cast<std::size_t>(n.Right)] = depth[i] + 1;
        }
        for (std::size_t i = 0; i < leaves; ++i) deepest = std::max(deepest, depth[i]);
        if (deepest <= limit) {
            for (std::size_t i = 0; i < leaves; ++i)
                lengths[static_cast<std::size_t>(nodes[i].Left)] = static_cast<std::uint8_t>(depth[i]);
            return lengths;
        }
        // Too deep: flatten the frequencies and build again.
        for (std::uint32_t& f : freq)
            if (f > 0) f = std::max<std::uint32_t>(1, f >> 1);
    }
}

std::vector<Code> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint16_t, 16> count{};
    for (std::uint8_t l : lengths) ++count[l];
    count[0] = 0;
    std::array<std::uint16_t, 16> next{};
    std::uint16_t code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = static_cast<std::uint16_t>((code + count[static_cast<std::size_t>(bits - 1)]) << 1);
        next[static_cast<std::size_t>(bits)] = code;
    }
    std::vector<Code> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int l = lengths[s];
        if (l == 0) continue;
        std::uint32_t c = next[static_cast<std::size_t>(l)]++, r = 0;
        for (int i = 0; i < l; ++i) r |= ((c >> i) & 1u) << (l - 1 - i);
        codes[s] = {static_cast<std::uint16_t>(r), static_cast<std::uint8_t>(l)};
    }
    return codes;
}

// One dynamic-code block of the tokens.
void WriteBlock(BitWriter& w, const std::vector<Token>& tokens, bool last) {
    std::vector<std::uint32_t> lit_freq(286, 0), dist_freq(30, 0);
    for (const Token& t : tokens) {
        if (t.Dist == 0) {
            ++lit_freq[t.Len];
        } else {
            ++lit_freq[LengthCodeOf(t.Len).Symbol];
            ++dist_freq[DistanceCodeOf(t.Dist).Symbol];
        }
    }
    lit_freq[256] = 1;  // the end of the block
    const std::vector<std::uint8_t> lit_len = CodeLengths(lit_freq, 15);
    const std::vector<std::uint8_t> dist_len = CodeLengths(dist_freq, 15);
    std::size_t nlit = 286, ndist = 30;
    while (nlit > 257 && lit_len[nlit - 1] == 0) --nlit;
    while (ndist > 1 && dist_len[ndist - 1] == 0) --ndist;

    // The two code length lists as one run-length coded sequence.
    std::vector<std::uint8_t> all(lit_len.begin(), lit_len.begin() + static_cast<std::ptrdiff_t>(nlit));
    all.insert(all.end(), dist_len.begin(), dist_len.begin() + static_cast<std::ptrdiff_t>(ndist));
    struct Rle {
        std::uint8_t Symbol;
        std::uint8_t Extra;
    };
    std::vector<Rle> rle;
    for (std::size_t i = 0; i < all.size();) {
        const std::uint8_t l = all[i];
        std::size_t run = 1;
        while (i + run < all.size() && all[i + run] == l) ++run;
        std::size_t left = run;
        if (l == 0) {
            while (left >= 11) {
                const std::size_t r = std::min<std::size_t>(left, 138);
                rle.push_back({18, static_cast<std::uint8_t>(r - 11)});
                left -= r;
            }
            if (left >= 3) {
                rle.push_back({17, static_cast<std::uint8_t>(left - 3)});
                left = 0;
            }
            for (; left > 0; --left) rle.push_back({0, 0});
        } else {
            rle.push_back({l, 0});
            --left;
            while (left >= 3) {
                const std::size_t r = std::min<std::size_t>(left, 6);
                rle.push_back({16, static_cast<std::uint8_t>(r - 3)});
                left -= r;
            }
            for (; left > 0; --left) rle.push_back({l, 0});
        }
        i += run;
    }
    std::vector<std::uint32_t> cl_freq(19, 0);
    for (const Rle& r : rle) ++cl_freq[r.Symbol];
    const std::vector<std::uint8_t> cl_len = CodeLengths(cl_freq, 7);
    const std::vector<Code> cl_code = CanonicalCodes(cl_len);
    static constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::size_t ncl = 19;
    while (ncl > 4 && cl_len[kOrder[ncl - 1]] == 0) --ncl;

    w.Put(last ? 1 : 0, 1);
    w.Put(2, 2);  // dynamic codes
    w.Put(static_cast<std::uint32_t>(nlit - 257), 5);
    w.Put(static_cast<std::uint32_t>(ndist - 1), 5);
    w.Put(static_cast<std::uint32_t>(ncl - 4), 4);
    for (std::size_t i = 0; i < ncl; ++i) w.Put(cl_len[kOrder[i]], 3);
    for (const Rle& r : rle) {
        w.Put(cl_code[r.Symbol]);
        if (r.Symbol == 16) w.Put(r.Extra, 2);
        if (r.Symbol == 17) w.Put(r.Extra, 3);
        if (r.Symbol == 18) w.Put(r.Extra, 7);
    }

    const std::vector<Code> lit_code = CanonicalCodes(lit_len);
    const std::vector<Code> dist_code = CanonicalCodes(dist_len);
    for (const Token& t : tokens) {
        if (t.Dist == 0) {
            w.Put(lit_code[t.Len]);
            continue;
        }
        const LengthCode l = LengthCodeOf(t.Len);
        w.Put(lit_code[l.Symbol]);
        if (l.ExtraBits) w.Put(l.Extra, l.ExtraBits);
        const LengthCode d = DistanceCodeOf(t.Dist);
        w.Put(dist_code[d.Symbol]);
        if (d.ExtraBits) w.Put(d.Extra, d.ExtraBits);
    }
    w.Put(lit_code[256]);
}

std::uint32_t Load32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// How many of the first max bytes at a and b agree.
std::size_t MatchLength(const unsigned char* a, const unsigned char* b, std::size_t max) {
    std::size_t n = 0;
    while (n + 8 <= max) {
        std::uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
        n += 8;
    }
    while (n < max && a[n] == b[n]) ++n;
    return n;
}

// Adler-32 (RFC 1950) of the bytes on from the running value a, in blocks
// of 32 whose sums the compiler can keep in vector registers; the modulo is
// taken often enough that nothing overflows (zlib's bound of 5552 bytes).
std::uint32_t Adler32(std::uint32_t a, const unsigned char* p, std::size_t n) {
    constexpr std::uint32_t kBase = 65521;
    constexpr std::size_t kBlock = 32;
    constexpr std::size_t kRun = 173 * kBlock;  // 5536
    std::uint32_t s1 = a & 0xFFFF, s2 = a >> 16;
    while (n > 0) {
        std::size_t run = std::min(n, kRun);
        n -= run;
        while (run >= kBlock) {
            std::uint32_t sum = 0, weighted = 0;
            for (std::size_t k = 0; k < kBlock; ++k) {
                sum += p[k];
                weighted += static_cast<std::uint32_t>(kBlock - k) * p[k];
            }
            s2 += static_cast<std::uint32_t>(kBlock) * s1 + weighted;
            s1 += sum;
            p += kBlock;
            run -= kBlock;
        }
        for (; run > 0; --run) {
            s1 += *p++;
            s2 += s1;
        }
        s1 %= kBase;
        s2 %= kBase;
    }
    return (s2 << 16) | s1;
}

bool SameRgb(const unsigned char* a, const unsigned char* b, int width) {
    // The unused byte is normally the same too.
    if (std::memcmp(a, b, 4 * static_cast<std::size_t>(width)) == 0) return true;
    for (int x = 0; x < width; ++x)
        if (((Load32(a + 4 * x) ^ Load32(b + 4 * x)) & 0xFFFFFFu) != 0) return false;
    return true;
}

void PutBigEndian(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Appends the chunk whose type and data start at out[start + 4] (its length
// field left out so far is put before them).
void CloseChunk(std::string& out, std::size_t start) {
    const auto length = static_cast<std::uint32_t>(out.size() - start - 4);
    const auto* type = reinterpret_cast<const Bytef*>(out.data() + start);
    const auto crc = static_cast<std::uint32_t>(crc32(0, type, static_cast<uInt>(length + 4)));
    std::string len;
    PutBigEndian(len, length);
    out.insert(start, len);
    PutBigEndian(out, crc);
}

// The zlib stream of the unfiltered RGB rows.
class RowCompressor {
public:
    RowCompressor(int width, std::string& out)
        : row_bytes_(3 * static_cast<std::size_t>(width) + 1), width_(width), out_(out), bits_(out) {
        head_.assign(std::size_t{1} << kHashBits, -1);
        prev_.assign(kWindow, -1);
        // Room for the window and a band of rows after it; older bytes are
        // dropped as the band fills.
        keep_ = kWindow + 2 * row_bytes_;
        band_ = std::max<std::size_t>(std::size_t{4} << 20, 4 * keep_);
        buf_.reset(new unsigned char[band_ + 1]);
        tokens_.reserve(kBlockTokens + kMaxMatch);
        out_.push_back(0x78);  // deflate, 32 KiB window
        out_.push_back(0x01);
    }

    void AddRow(const unsigned char* px, bool same_as_above) {
        if (size_ + row_bytes_ > band_) DropOld();
        const std::size_t start = size_;
        size_ += row_bytes_;
        unsigned char* row = buf_.get() + start;
        if (same_as_above) {
            std::memcpy(row, row - row_bytes_, row_bytes_);
        } else {
            row[0] = 0;  // no filter
            unsigned char* o = row + 1;
            if constexpr (std::endian::native == std::endian::little) {
                // 0xXXRRGGBB byte-swapped and shifted lies in memory as R,
                // G, B, 0: four bytes stored, three kept, the fourth
                // overwritten by the next pixel (or in the slack byte after
                // the buffer).
                for (int x = 0; x < width_; ++x, o += 3) {
                    const std::uint32_t rgb = __builtin_bswap32(Load32(px + 4 * x)) >> 8;
                    std::memcpy(o, &rgb, 4);
                }
            } else {
                for (int x = 0; x < width_; ++x, o += 3) {
                    const std::uint32_t p = Load32(px + 4 * x);
                    o[0] = static_cast<unsigned char>(p >> 16);
                    o[1] = static_cast<unsigned char>(p >> 8);
                    o[2] = static_cast<unsigned char>(p);
                }
            }
            row_adler_ = Adler32(1, row, row_bytes_);
        }
        adler_ = static_cast<std::uint32_t>(
            adler32_combine(adler_, row_adler_, static_cast<z_off_t>(row_bytes_)));
        // The row before is coded now that its matches can run on into
        // this one.
        Tokenize(start);
    }

    void Finish() {
        Tokenize(size_);
        WriteBlock(bits_, tokens_, true);
        bits_.AlignToByte();
        PutBigEndian(out_, adler_);
    }

private:
    void Emit(std::uint16_t len, std::uint16_t dist) {
        tokens_.push_back({len, dist});
        if (tokens_.size() >= kBlockTokens) {
            WriteBlock(bits_, tokens_, false);
            tokens_.clear();
        }
    }

    // Greedy matching from where the last call stopped up to buf_[upto],
    // with any bytes already in the buffer to match: the row above, the
    // pixel to the left, and the places the next four bytes were seen last.
    void Tokenize(std::size_t upto) {
        const unsigned char* base = buf_.get();
        const std::size_t end = size_;
        const bool up = row_bytes_ <= kWindow;
        std::size_t i = pos_ - origin_;
        while (i < upto) {
            const std::size_t room = std::min(kMaxMatch, end - i);
            std::size_t best = 0, best_dist = 0;
            if (room >= kMinMatch) {
                if (up && i >= row_bytes_) {
                    best = MatchLength(base + i, base + i - row_bytes_, room);
                    best_dist = row_bytes_;
                }
                if (best < room && i >= 3) {
                    const std::size_t l = MatchLength(base + i, base + i - 3, room);
                    if (l > best) {
                        best = l;
                        best_dist = 3;
                    }
                }
                if (best < kGoodEnough && room >= 4) {
                    const std::int64_t here = static_cast<std::int64_t>(origin_ + i);
                    std::int64_t cand = Insert(base, i);
                    for (int chain = 0; chain < kChain && best < room && cand >= static_cast<std::int64_t>(origin_) &&
                                        here - cand <= static_cast<std::int64_t>(kWindow);
                         ++chain) {
                        const std::size_t at = static_cast<std::size_t>(cand) - origin_;
                        if (base[at + best] == base[i + best]) {
                            const std::size_t l = MatchLength(base + i, base + at, room);
                            if (l > best) {
                                best = l;
                                best_dist = i - at;
                                if (l >= room) break;
                            }
                        }
                        cand = prev_[static_cast<std::size_t>(cand) & (kWindow - 1)];
                    }
                }
            }
            if (best >= kMinMatch) {
                Emit(static_cast<std::uint16_t>(best), static_cast<std::uint16_t>(best_dist));
                // The start of a short match is worth finding again later.
                if (best <= kInsertShort)
                    for (std::size_t k = 1; k < best && i + k + 4 <= end; ++k) Insert(base, i + k);
                i += best;
            } else {
                Emit(base[i], 0);
                ++i;
            }
        }
        pos_ = origin_ + i;
    }

    // Enters the four bytes at i in the hash chains; the last place they
    // were seen before.
    std::int64_t Insert(const unsigned char* base, std::size_t i) {
        const std::uint32_t h = ((Load32(base + i) & 0xFFFFFFu) * 2654435761u) >> (32 - kHashBits);
        const std::int64_t here = static_cast<std::int64_t>(origin_ + i);
        const std::int64_t last = head_[h];
        head_[h] = here;
        prev_[static_cast<std::size_t>(here) & (kWindow - 1)] = last;
        return last;
    }

    void DropOld() {
        const std::size_t drop = size_ - std::min(size_, keep_);
        std::memmove(buf_.get(), buf_.get() + drop, size_ - drop);
        size_ -= drop;
        origin_ += drop;
    }

    const std::size_t row_bytes_;
    const int width_;
    std::string& out_;
    BitWriter bits_;
    std::unique_ptr<unsigned char[]> buf_;  // the stream from origin_ on, size_ bytes
    std::size_t size_ = 0;
    std::size_t origin_ = 0;
    std::size_t keep_ = 0;
    std::size_t band_ = 0;
    std::vector<std::int64_t> head_;
    std::vector<std::int64_t> prev_;
    std::vector<Token> tokens_;
    std::uint32_t adler_ = 1;
    std::uint32_t row_adler_ = 1;
    std::size_t pos_ = 0;  // the first byte not yet coded
};

}  // namespace

std::string EncodeOpaquePng(const unsigned char* rows, int width, int height, int stride) {
    if (!rows || width < 1 || height < 1 || static_cast<std::size_t>(width) > (std::size_t{1} << 28))
        throw base::Exception("The picture cannot be encoded as PNG: it has no pixels");
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::size_t chunk = out.size();
    out += "IHDR";
    PutBigEndian(out, static_cast<std::uint32_t>(width));
    PutBigEndian(out, static_cast<std::uint32_t>(height));
    out.push_back(8);  // bits per sample
    out.push_back(2);  // RGB
    out.push_back(0);  // deflate
    out.push_back(0);  // the five filters (none used)
    out.push_back(0);  // not interlaced
    CloseChunk(out, chunk);

    chunk = out.size();
    out += "IDAT";
    RowCompressor z(width, out);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        z.AddRow(row, y > 0 && SameRgb(row, row - stride, width));
    }
    z.Finish();
    CloseChunk(out, chunk);

    chunk = out.size();
    out += "IEND";
    CloseChunk(out, chunk);
    return out;
}

}  // namespace korv::drawing
