// The canvas target's mutations, in its libFuzzer build only. Three in four
// of libFuzzer's byte mutations of a page break its XML (a tag's name, a
// quote, a bracket), and the reader refuses such a page before any component
// is made: the components' readers, painting and writers saw a mutated page
// once in ten inputs. Three mutations in four here therefore change the
// value of one attribute or the text between two tags, and leave the page
// well-formed; the fourth is libFuzzer's own, over the whole input, so the
// parser and the page's structure are still fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

namespace {

// The values of a page: the text of each attribute (between '="' and the
// next '"') and each text between tags (between '>' and the next '<') that is
// more than blanks.
std::vector<std::pair<size_t, size_t>> valuesOf(const uint8_t *data, size_t size)
{
    std::vector<std::pair<size_t, size_t>> values;
    for (size_t i = 0; i < size; ++i) {
        size_t start = 0;
        uint8_t end = 0;
        if (data[i] == '"' && i > 0 && data[i - 1] == '=') {
            start = i + 1;
            end = '"';
        } else if (data[i] == '>') {
            start = i + 1;
            end = '<';
        } else {
            continue;
        }
        const void *found = std::memchr(data + start, end, size - start);
        if (!found)
            break;
        const size_t stop = size_t(static_cast<const uint8_t *>(found) - data);
        // The blanks that lay the page out are no value of it.
        bool blank = end == '<';
        for (size_t j = start; blank && j < stop; ++j)
            blank = data[j] == ' ' || data[j] == '\n' || data[j] == '\r' || data[j] == '\t';
        if (!blank)
            values.emplace_back(start, stop - start);
        i = stop - 1;
    }
    return values;
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    const std::vector<std::pair<size_t, size_t>> values = valuesOf(data, size);
    if (values.empty() || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const auto [start, length] = values[random() % values.size()];
    // The value may grow by what the input may still take.
    std::vector<uint8_t> value(data + start, data + start + length);
    value.resize(length + (maxSize - size));
    // An empty value is given a byte to mutate.
    size_t mutated = length;
    if (mutated == 0 && !value.empty())
        value[mutated++] = '0';
    if (value.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    mutated = LLVMFuzzerMutate(value.data(), mutated, value.size());
    // What would end the value, open markup or be no XML character (nor
    // part of a UTF-8 sequence) is turned into a blank, so the page stays
    // well-formed and the mutation reaches the value's reader.
    for (size_t i = 0; i < mutated;) {
        const uint8_t c = value[i];
        const size_t sequence = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool valid = sequence > 0 && i + sequence <= mutated;
        for (size_t j = 1; valid && j < sequence; ++j)
            valid = (value[i + j] & 0xc0) == 0x80;
        if (!valid || c == '"' || c == '<' || c == '>' || c == '&' || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
            value[i++] = ' ';
            continue;
        }
        i += sequence;
    }
    std::memmove(data + start + mutated, data + start + length, size - start - length);
    std::memcpy(data + start, value.data(), mutated);
    return size - length + mutated;
}
