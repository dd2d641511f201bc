#include "MemIniFileUnicode.h"

#include "platform/Errors.h"
#include "platform/System.h"

#include <QFile>
#include <QHashFunctions>
#include <QSaveFile>
#include <QUtf8StringView>

#include <algorithm>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr char16_t kLineSeparator = 0x2028;

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1
// controls of the same number, as Windows does. All other bytes are Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace {

// Widens n bytes at in to UTF-16 at out, front to back. out may start where
// in does or before it as long as out + 2 * i stays behind in + i + 1, which
// is what decoding in place in a buffer twice the bytes' size needs.
void widenCp1252(const unsigned char* in, qsizetype n, char16_t* out)
{
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = in[i];
        out[i] = c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c);
    }
}

// Decodes valid UTF-8 (the caller has checked it) front to back; writes never
// pass the byte being read, as with widenCp1252. Returns the code units written.
qsizetype decodeValidUtf8(const unsigned char* in, qsizetype n, char16_t* out)
{
    qsizetype o = 0;
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = in[i];
        if (c < 0x80) {
            out[o++] = c;
            i += 1;
        } else if (c < 0xE0) {
            out[o++] = char16_t((c & 0x1F) << 6 | (in[i + 1] & 0x3F));
            i += 2;
        } else if (c < 0xF0) {
            out[o++] = char16_t((c & 0x0F) << 12 | (in[i + 1] & 0x3F) << 6 | (in[i + 2] & 0x3F));
            i += 3;
        } else {
            const char32_t u = char32_t(c & 0x07) << 18 | char32_t(in[i + 1] & 0x3F) << 12
                | char32_t(in[i + 2] & 0x3F) << 6 | char32_t(in[i + 3] & 0x3F);
            out[o++] = QChar::highSurrogate(u);
            out[o++] = QChar::lowSurrogate(u);
            i += 4;
        }
    }
    return o;
}

} // namespace

QString AnsiToUnicode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    widenCp1252(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                reinterpret_cast<char16_t*>(text.data()));
    return text;
}

namespace {

[[noreturn]] void cannotOpen(const QString& fileName)
{
    throw lumra::Error(QString("Cannot open file %1").arg(fileName));
}

bool isUtf8Text(QByteArrayView bytes)
{
    bool ascii = true;
    for (const char c : bytes) {
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    return !ascii && QUtf8StringView(bytes.data(), bytes.size()).isValidUtf8();
}

// Reads up to wanted bytes into out; fewer when the file ends first.
qint64 readUpTo(lumra::sys::ReadOnlyFile& file, char* out, qint64 wanted, const QString& fileName)
{
    const qint64 got = file.read(out, wanted);
    if (got < 0)
        cannotOpen(fileName);
    return got;
}

// The whole text of a file, decoded once into the one string it stays in:
// UTF-16 is read straight into it; other bytes are read into its upper half
// and widened in place, so a file costs twice its size at most. A name that
// does not exist or names a directory sets *absent (when given) and gives no
// text; without absent it cannot be opened.
QString readFileText(const QString& fileName, TTntFileEncodings encodings, bool* absent = nullptr,
                     qint64* fileBytes = nullptr)
{
    // The system's own calls: a language file is read at every switch, and
    // each call through QFile costs more than parsing a shipped file.
    using lumra::sys::ReadOnlyFile;
    ReadOnlyFile file(fileName);
    if (absent && (file.status() == ReadOnlyFile::Status::Absent ||
                   file.status() == ReadOnlyFile::Status::Directory)) {
        *absent = true;
        return QString();
    }
    // Only regular files: a pipe or a device could block or never end.
    if (file.status() != ReadOnlyFile::Status::Opened || !file.isRegular() ||
        file.size() > kMaxIniFileSize)
        cannotOpen(fileName);
    const qint64 size = file.size();
    if (fileBytes)
        *fileBytes = size;

    unsigned char mark[2] = {0, 0};
    const qint64 markSize =
        readUpTo(file, reinterpret_cast<char*>(mark), size < 2 ? size : 2, fileName);
    if (markSize == 2 &&
        ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF))) {
        QString text((size - 2) / 2, Qt::Uninitialized); // a trailing odd byte is ignored
        char16_t* d = reinterpret_cast<char16_t*>(text.data());
        lumra::sys::prepareFreshPages(d, text.size() * 2);
        text.truncate(readUpTo(file, reinterpret_cast<char*>(d), text.size() * 2, fileName) / 2);
        if ((mark[0] == 0xFE) == (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)) {
            for (qsizetype i = 0, n = text.size(); i < n; ++i)
                d[i] = char16_t(d[i] << 8 | d[i] >> 8);
        }
        return text; // may go on behind a U+0000, which ends it for the lines
    }

    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    lumra::sys::prepareFreshPages(out, size * 2);
    auto* bytes = reinterpret_cast<unsigned char*>(out) + size;
    std::memcpy(bytes, mark, size_t(markSize));
    qint64 count = markSize + readUpTo(file, reinterpret_cast<char*>(bytes) + markSize,
                                       size - markSize, fileName);
    if (const void* nul = std::memchr(bytes, 0, size_t(count)))
        count = static_cast<const unsigned char*>(nul) - bytes;
    const QByteArrayView view(bytes, count);
    const bool utf8 = encodings == TTntFileEncodings::UnicodeUtf8OrAnsi;
    if (utf8 && view.startsWith("\xEF\xBB\xBF")) {
        const QByteArrayView rest = view.sliced(3);
        if (!QUtf8StringView(rest).isValidUtf8())
            return QString::fromUtf8(rest); // broken sequences become U+FFFD
        text.truncate(decodeValidUtf8(bytes + 3, rest.size(), out));
    } else if (utf8 && isUtf8Text(view)) {
        text.truncate(decodeValidUtf8(bytes, count, out));
    } else {
        widenCp1252(bytes, count, out);
        text.truncate(count);
    }
    return text;
}

// A string that owns its characters, never one that views another's.
QString ownedCopy(const QString& text)
{
    return text.data_ptr().isMutable() ? text : QString(text.constData(), text.size());
}

bool isLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == kLineSeparator;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Sixteen code units at a time where the processor has AVX2.
__attribute__((target("avx2"))) qsizetype findLineEndAvx2(const char16_t* p, qsizetype i, qsizetype n)
{
    const __m256i cr = _mm256_set1_epi16('\r');
    const __m256i lf = _mm256_set1_epi16('\n');
    const __m256i ls = _mm256_set1_epi16(short(kLineSeparator));
    const __m256i nul = _mm256_setzero_si256();
    for (; i + 16 <= n; i += 16) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i hit =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi16(v, cr), _mm256_cmpeq_epi16(v, lf)),
                            _mm256_or_si256(_mm256_cmpeq_epi16(v, ls), _mm256_cmpeq_epi16(v, nul)));
        const unsigned mask = unsigned(_mm256_movemask_epi8(hit));
        if (mask)
            return i + (__builtin_ctz(mask) >> 1);
    }
    while (i < n && !isLineEnd(p[i]) && p[i] != 0)
        ++i;
    return i;
}
#define LUMRA_HAVE_AVX2_SCAN 1
#endif

// The first CR, LF, U+2028 or U+0000 from i on, or n.
qsizetype findLineEnd(const char16_t* p, qsizetype i, qsizetype n)
{
#ifdef LUMRA_HAVE_AVX2_SCAN
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return findLineEndAvx2(p, i, n);
#endif
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi16('\r');
    const __m128i lf = _mm_set1_epi16('\n');
    const __m128i ls = _mm_set1_epi16(short(kLineSeparator));
    const __m128i nul = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)),
                         _mm_or_si128(_mm_cmpeq_epi16(v, ls), _mm_cmpeq_epi16(v, nul)));
        const int mask = _mm_movemask_epi8(hit);
        if (mask)
            return i + (__builtin_ctz(unsigned(mask)) >> 1);
    }
#endif
    while (i < n && !isLineEnd(p[i]) && p[i] != 0)
        ++i;
    return i;
}

// Calls line(begin, end) for each line of the text, which ends at its first
// U+0000: a line ends at CR, LF or U+2028, and CR LF U+2028 in this order
// count as one end. A line end at the very end opens no further line.
template <typename F>
void forEachLine(QStringView text, F&& line)
{
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype begin = i;
        i = findLineEnd(p, i, n);
        if (i < n && p[i] == 0) {
            if (i > begin)
                line(begin, i);
            return;
        }
        line(begin, i);
        if (i < n && p[i] == u'\r')
            ++i;
        if (i < n && p[i] == u'\n')
            ++i;
        if (i < n && p[i] == kLineSeparator)
            ++i;
    }
}

// Locale-independent simple upper case: one code unit for one, so a name
// keeps its length and a value can be cut at length(key) + 1.
inline char16_t upperUnit(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 0x20) : c;
    return char16_t(QChar::toUpper(char32_t(c)));
}

bool sameKey(QStringView a, QStringView b, bool exactCase)
{
    if (a.size() != b.size())
        return false;
    if (exactCase)
        return a == b;
    const char16_t* p = a.utf16();
    const char16_t* q = b.utf16();
    for (qsizetype i = 0, n = a.size(); i < n; ++i) {
        if (p[i] != q[i] && upperUnit(p[i]) != upperUnit(q[i]))
            return false;
    }
    return true;
}

// Seeded hash of the letter-case form, folded through a small buffer so no
// string is built.
uint32_t keyHash(QStringView text, bool exactCase)
{
    static const size_t seed = QHashSeed::globalSeed();
    if (exactCase)
        return uint32_t(qHash(text, seed));
    char16_t buffer[64];
    size_t h = seed;
    const char16_t* p = text.utf16();
    qsizetype n = text.size();
    do {
        const qsizetype chunk = n < 64 ? n : 64;
        for (qsizetype i = 0; i < chunk; ++i)
            buffer[i] = upperUnit(p[i]);
        h = qHash(QStringView(buffer, chunk), h);
        p += chunk;
        n -= chunk;
    } while (n > 0);
    return uint32_t(h ^ (h >> 32));
}

QStringView trimControls(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The parsing of the run-time library's integer conversion. Only ASCII
// counts: any other character would not survive the trip through the ANSI
// code page as a digit.
int32_t strToIntDef(const QString& s, int32_t defaultValue)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n && s[i] == u' ')
        ++i;
    if (i == n)
        return defaultValue;

    const QChar c = s[i];
    const bool zeroX = c == u'0' && i + 1 < n && (s[i + 1] == u'x' || s[i + 1] == u'X');
    if (c == u'$' || c == u'x' || c == u'X' || zeroX) {
        i += zeroX ? 2 : 1;
        if (i == n || n - i > 8)
            return defaultValue;
        uint32_t value = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0)
                return defaultValue;
            value = value << 4 | uint32_t(d);
        }
        return static_cast<int32_t>(value);
    }

    bool negative = false;
    if (c == u'+' || c == u'-') {
        negative = c == u'-';
        ++i;
    }
    if (i == n)
        return defaultValue;
    const int64_t limit = negative ? int64_t(std::numeric_limits<int32_t>::max()) + 1
                                   : int64_t(std::numeric_limits<int32_t>::max());
    int64_t value = 0;
    for (; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (u < '0' || u > '9')
            return defaultValue;
        value = value * 10 + (u - '0');
        if (value > limit)
            return defaultValue;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

class UpdateBracket {
public:
    explicit UpdateBracket(TTntStringList& list) : m_list(list) { m_list.BeginUpdate(); }
    ~UpdateBracket() { m_list.EndUpdate(); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    TTntStringList& m_list;
};

} // namespace

// ---------------------------------------------------------------------------
// TTntStringHash

TTntStringHash::TTntStringHash(int bucketCount) : Buckets(size_t(bucketCount > 0 ? bucketCount : 1))
{
}

TTntStringHash::~TTntStringHash()
{
    Reset();
}

void TTntStringHash::Insert(const QString& key, int32_t value)
{
    auto& head = Buckets[HashText(key) % Buckets.size()];
    auto item = std::make_unique<TTntHashItem>();
    item->Key = key;
    item->Value = value;
    item->Next = std::move(head);
    head = std::move(item);
}

void TTntStringHash::Reset()
{
    // Unlinked one by one: a chain of a huge file must not recurse in destructors.
    for (auto& head : Buckets) {
        while (head)
            head = std::move(head->Next);
    }
}

std::unique_ptr<TTntHashItem>* TTntStringHash::Locate(const QString& key)
{
    auto* link = &Buckets[HashText(key) % Buckets.size()];
    while (*link && (*link)->Key != key)
        link = &(*link)->Next;
    return link;
}

int32_t TTntStringHash::Lookup(const QString& key)
{
    const auto* link = Locate(key);
    return *link ? (*link)->Value : -1;
}

uint32_t TTntStringHash::HashText(const QString& text) const
{
    uint32_t h = 0;
    for (const QChar c : text)
        h = (h << 2 | h >> 30) ^ c.unicode();
    return h;
}

// ---------------------------------------------------------------------------
// TTntStringList

TTntStringList::~TTntStringList()
{
    if (m_ownsObjects) {
        for (const Line& line : std::as_const(m_lines))
            delete line.object;
    }
}

TTntStringList::Line TTntStringList::makeLine(QStringView text, qsizetype nameEnd, bool borrowed)
{
    Line line;
    line.text = borrowed ? QString::fromRawData(text.data(), text.size()) : text.toString();
    line.nameEnd = nameEnd;
    return line;
}

void TTntStringList::checkIndex(int index, int size) const
{
    if (index < 0 || index >= size)
        throw lumra::Error(QString("List index out of bounds (%1)").arg(index));
}

void TTntStringList::releaseObject(TObject* object)
{
    if (m_ownsObjects)
        delete object;
}

QString TTntStringList::Strings(int index) const
{
    checkIndex(index, Count());
    return ownedCopy(m_lines[index].text);
}

TObject* TTntStringList::Objects(int index) const
{
    checkIndex(index, Count());
    return m_lines[index].object;
}

QStringList TTntStringList::Lines() const
{
    QStringList result;
    result.reserve(m_lines.size());
    for (const Line& line : m_lines)
        result.append(ownedCopy(line.text));
    return result;
}

QString TTntStringList::Names(int index) const
{
    checkIndex(index, Count());
    const Line& line = m_lines[index];
    return line.nameEnd < 0 ? QString() : QStringView(line.text).left(line.nameEnd).toString();
}

int TTntStringList::Add(const QString& text)
{
    return AddObject(text, nullptr);
}

int TTntStringList::AddObject(const QString& text, TObject* object)
{
    Line line;
    line.text = ownedCopy(text);
    line.object = object;
    line.nameEnd = text.indexOf(u'=');
    m_lines.append(std::move(line));
    LineAppended();
    return Count() - 1;
}

void TTntStringList::Insert(int index, const QString& text)
{
    InsertObject(index, text, nullptr);
}

void TTntStringList::InsertObject(int index, const QString& text, TObject* object)
{
    checkIndex(index, Count() + 1);
    Line line;
    line.text = ownedCopy(text);
    line.object = object;
    line.nameEnd = text.indexOf(u'=');
    m_lines.insert(index, std::move(line));
    ContentChanged();
}

void TTntStringList::Put(int index, const QString& text)
{
    checkIndex(index, Count());
    m_lines[index].text = ownedCopy(text);
    m_lines[index].nameEnd = text.indexOf(u'=');
    ContentChanged();
}

void TTntStringList::PutObject(int index, TObject* object)
{
    checkIndex(index, Count());
    TObject* old = m_lines[index].object;
    m_lines[index].object = object;
    if (old != object)
        releaseObject(old);
    ContentChanged();
}

void TTntStringList::Delete(int index)
{
    checkIndex(index, Count());
    TObject* object = m_lines[index].object;
    m_lines.removeAt(index);
    releaseObject(object);
    ContentChanged();
}

void TTntStringList::Clear()
{
    if (m_lines.isEmpty())
        return;
    const QList<Line> old = std::exchange(m_lines, {});
    for (const Line& line : old)
        releaseObject(line.object);
    ContentChanged();
}

void TTntStringList::BeginUpdate()
{
    ++m_updateCount;
}

void TTntStringList::EndUpdate()
{
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        if (OnChange)
            OnChange();
    }
}

void TTntStringList::SetExactCase(bool exactCase)
{
    if (m_exactCase == exactCase)
        return;
    m_exactCase = exactCase;
    ContentChanged(); // hashed forms depend on it
}

void TTntStringList::ContentChanged()
{
    if (m_updateCount > 0)
        m_changedInUpdate = true;
    else if (OnChange)
        OnChange();
}

void TTntStringList::LineAppended()
{
    ContentChanged();
}

int TTntStringList::FindLine(const QString& text)
{
    for (int i = 0; i < Count(); ++i) {
        if (sameKey(m_lines[i].text, text, m_exactCase))
            return i;
    }
    return -1;
}

int TTntStringList::FindName(const QString& name)
{
    for (int i = 0; i < Count(); ++i) {
        const Line& line = m_lines[i];
        if (line.nameEnd >= 0 && sameKey(QStringView(line.text).left(line.nameEnd), name, m_exactCase))
            return i;
    }
    return -1;
}

int TTntStringList::FindNameLinear(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const Line& line = m_lines[i];
        if (line.nameEnd >= 0 && sameKey(QStringView(line.text).left(line.nameEnd), name, false))
            return i;
    }
    return -1;
}

void TTntStringList::SetText(const QString& text)
{
    UpdateBracket bracket(*this);
    Clear();
    // The lines view the text; a caller's later change of its string detaches it.
    m_buffer = ownedCopy(text);
    const QStringView view(m_buffer);
    QList<Line> lines;
    forEachLine(view, [&](qsizetype begin, qsizetype end) {
        const QStringView line = view.sliced(begin, end - begin);
        lines.append(makeLine(line, line.indexOf(u'='), true));
    });
    if (lines.isEmpty())
        return;
    m_lines = std::move(lines);
    ContentChanged();
}

void TTntStringList::LoadFromFile(const QString& fileName, TTntFileEncodings encodings)
{
    SetText(readFileText(fileName, encodings));
}

void TTntStringList::SaveToFile(const QString& fileName) const
{
    qsizetype units = 1;
    for (const Line& line : m_lines)
        units += line.text.size() + 2;
    QByteArray bytes;
    bytes.reserve(units * 2);
    bytes.append("\xFF\xFE", 2);
    const auto put = [&bytes](char16_t u) {
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    };
    for (const Line& line : m_lines) {
        for (const QChar c : line.text)
            put(c.unicode());
        put(u'\r');
        put(u'\n');
    }

    // Written beside the target and renamed over it, so a failed save leaves
    // the old file whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw lumra::Error(QString("Cannot create file %1").arg(fileName));
}

// ---------------------------------------------------------------------------
// TTntLineIndex

namespace {

QStringView keyAt(const TTntStringList& list, TTntLineIndex::KeyOf keyOf, int index)
{
    QStringView key;
    keyOf(list, index, &key);
    return key;
}

} // namespace

void TTntLineIndex::Rebuild(const TTntStringList& list, KeyOf keyOf, bool exactCase)
{
    // Sized for distinct keys: a file of one name repeated keeps a small table.
    m_slots.assign(16, Slot{});
    m_used = 0;
    m_valid = true;
    for (int i = 0; i < list.Count(); ++i)
        enter(list, keyOf, exactCase, i);
}

void TTntLineIndex::Append(const TTntStringList& list, KeyOf keyOf, bool exactCase, int index)
{
    if (m_valid)
        enter(list, keyOf, exactCase, index);
}

void TTntLineIndex::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position < 0)
            continue;
        size_t s = slot.hash & mask;
        while (m_slots[s].position >= 0)
            s = (s + 1) & mask;
        m_slots[s] = slot;
    }
}

void TTntLineIndex::enter(const TTntStringList& list, KeyOf keyOf, bool exactCase, int index)
{
    QStringView key;
    if (!keyOf(list, index, &key))
        return;
    const uint32_t hash = keyHash(key, exactCase);
    const size_t mask = m_slots.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        Slot& slot = m_slots[s];
        if (slot.position < 0) {
            slot = Slot{index, hash};
            if (size_t(++m_used) * 2 > m_slots.size())
                grow();
            return;
        }
        // Lines are entered in rising order: the later of equal keys wins.
        if (slot.hash == hash && sameKey(keyAt(list, keyOf, slot.position), key, exactCase)) {
            slot.position = index;
            return;
        }
    }
}

int TTntLineIndex::Find(const TTntStringList& list, KeyOf keyOf, bool exactCase, QStringView key) const
{
    const uint32_t hash = keyHash(key, exactCase);
    const size_t mask = m_slots.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = m_slots[s];
        if (slot.position < 0)
            return -1;
        if (slot.hash == hash && sameKey(keyAt(list, keyOf, slot.position), key, exactCase))
            return slot.position;
    }
}

// ---------------------------------------------------------------------------
// TTntHashedStringList

namespace {

bool wholeLine(const TTntStringList& list, int index, QStringView* key)
{
    *key = list.LineView(index);
    return true;
}

// Lines without "=" have no name and are not entered.
bool namePart(const TTntStringList& list, int index, QStringView* key)
{
    const qsizetype end = list.NameEnd(index);
    *key = list.LineView(index).left(end < 0 ? 0 : end);
    return end >= 0;
}

} // namespace

TTntHashedStringList::~TTntHashedStringList() = default;

void TTntHashedStringList::ContentChanged()
{
    // Invalidated first, so that a change handler that searches sees fresh tables.
    LineHash.Invalidate();
    NameHash.Invalidate();
    TTntStringList::ContentChanged();
}

void TTntHashedStringList::LineAppended()
{
    LineHash.Append(*this, wholeLine, ExactCase(), Count() - 1);
    NameHash.Append(*this, namePart, ExactCase(), Count() - 1);
    TTntStringList::ContentChanged();
}

int TTntHashedStringList::FindLine(QStringView text)
{
    if (!LineHash.Valid())
        LineHash.Rebuild(*this, wholeLine, ExactCase());
    return LineHash.Find(*this, wholeLine, ExactCase(), text);
}

int TTntHashedStringList::FindName(QStringView name)
{
    if (!NameHash.Valid())
        NameHash.Rebuild(*this, namePart, ExactCase());
    return NameHash.Find(*this, namePart, ExactCase(), name);
}

int TTntHashedStringList::FindLine(const QString& text)
{
    return FindLine(QStringView(text));
}

int TTntHashedStringList::FindName(const QString& name)
{
    return FindName(QStringView(name));
}

// ---------------------------------------------------------------------------
// TTntMemIniFile

TTntMemIniFile::TTntMemIniFile(const QString& fileName)
    : TTntMemIniFile(fileName, TTntFileEncodings::UnicodeOrAnsi)
{
}

TTntMemIniFile::TTntMemIniFile(const QString& fileName, TTntFileEncodings encodings,
                               const QStringList& onlySections)
    : Path(fileName), Sections(std::make_unique<TTntHashedStringList>())
{
    Sections->SetOwnsObjects(true);
    LoadFile(encodings, onlySections);
}

TTntMemIniFile::~TTntMemIniFile()
{
    RemoveAll();
}

void TTntMemIniFile::LoadFile(TTntFileEncodings encodings, const QStringList& onlySections)
{
    RemoveAll();
    Text.clear();
    if (Path.isEmpty())
        return;
    bool absent = false;
    qint64 fileBytes = 0;
    Text = readFileText(Path, encodings, &absent, &fileBytes);
    if (absent)
        return;
    const qint64 textBytes = Text.capacity() * qint64(sizeof(QChar));
    ParseLines(onlySections,
               std::max(kRecordBudget, qint64(double(fileBytes) * kRecordBudgetPerByte) - textBytes));
}

void TTntMemIniFile::RemoveAll()
{
    LastSection = -1;
    Sections->Clear();
}

TTntHashedStringList* TTntMemIniFile::NewSection(const QString& name)
{
    LastSection = -1; // a later section of the asked name would now win
    auto list = std::make_unique<TTntHashedStringList>();
    list->SetExactCase(IsCaseSensitive());
    Sections->AddObject(name, list.get());
    return list.release();
}

int TTntMemIniFile::SectionPosition(const QString& section)
{
    // Lookups come in runs on one section (Misc above all).
    if (LastSection >= 0 && sameKey(LastSectionName, section, IsCaseSensitive()))
        return LastSection;
    const int pos = Sections->FindLine(QStringView(section));
    if (pos >= 0) {
        LastSection = pos;
        LastSectionName = section;
    }
    return pos;
}

TTntHashedStringList* TTntMemIniFile::FindSection(const QString& section, bool create)
{
    const int pos = SectionPosition(section);
    if (pos < 0)
        return nullptr;
    TObject* list = Sections->m_lines[pos].object;
    if (!list && create) {
        auto made = std::make_unique<TTntHashedStringList>();
        made->SetExactCase(IsCaseSensitive());
        list = made.release();
        Sections->m_lines[pos].object = list; // no change of the names: the index stays
    }
    return static_cast<TTntHashedStringList*>(list);
}

// Splits the text into lines and sorts them into sections in one pass. Lines
// view the text; only a key line with spaces around its "=" is built anew.
// A section's line list is made when its first line comes.
void TTntMemIniFile::ParseLines(const QStringList& onlySections, qint64 budget)
{
    RemoveAll();
    qint64 spent = 0;
    const auto spend = [&](qint64 bytes) {
        spent += bytes;
        if (spent > budget) {
            RemoveAll();
            cannotOpen(Path);
        }
    };
    const QStringView text(Text);
    QList<TTntStringList::Line>& sections = Sections->m_lines;
    qsizetype current = -1; // the entry in Sections that lines go to
    bool skipping = !onlySections.isEmpty();
    forEachLine(text, [&](qsizetype begin, qsizetype end) {
        const QStringView line = trimControls(text.sliced(begin, end - begin));
        if (line.isEmpty() || line.front() == u';')
            return;
        if (line.front() == u'[' && line.back() == u']') {
            // A repeated header makes a second section; it is not merged.
            const QStringView name = trimControls(line.sliced(1, line.size() - 2));
            if (!onlySections.isEmpty()) {
                skipping = true;
                for (const QString& wanted : onlySections)
                    skipping = skipping && !sameKey(wanted, name, false);
                if (skipping) {
                    current = -1;
                    return;
                }
            }
            spend(kSectionCost);
            sections.append(TTntStringList::makeLine(name, name.indexOf(u'='), true));
            current = sections.size() - 1;
            return;
        }
        if (current < 0)
            return;
        spend(kLineCost);
        TObject*& object = sections[current].object;
        if (!object) {
            auto list = std::make_unique<TTntHashedStringList>();
            list->SetExactCase(IsCaseSensitive());
            object = list.release();
        }
        QList<TTntStringList::Line>& lines = static_cast<TTntHashedStringList*>(object)->m_lines;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            lines.append(TTntStringList::makeLine(line, -1, true));
            return;
        }
        const QStringView name = trimControls(line.first(eq));
        const QStringView value = trimControls(line.sliced(eq + 1));
        if (name.size() == eq && value.data() == line.data() + eq + 1) {
            lines.append(TTntStringList::makeLine(line.first(eq + 1 + value.size()), eq, true));
        } else {
            QString joined;
            joined.reserve(name.size() + 1 + value.size());
            joined.append(name).append(u'=').append(value);
            lines.append(TTntStringList::makeLine(joined, name.size(), false));
        }
    });
    // Filled behind the lists' backs: their indexes start out empty and are
    // built at the first search.
}

void TTntMemIniFile::BuildLines(TTntStringList& lines) const
{
    UpdateBracket bracket(lines);
    lines.Clear();
    for (int i = 0; i < Sections->Count(); ++i) {
        lines.Add(u'[' + Sections->LineView(i).toString() + u']');
        const auto* section = static_cast<const TTntHashedStringList*>(Sections->Objects(i));
        for (int j = 0; section && j < section->Count(); ++j)
            lines.Add(section->LineView(j).toString());
        lines.Add(QString());
    }
}

QString TTntMemIniFile::GetString(const QString& section, const QString& key,
                                  const QString& defaultValue)
{
    TTntHashedStringList* list = FindSection(section);
    if (!list)
        return defaultValue;
    const int pos = list->FindName(QStringView(key));
    if (pos < 0)
        return defaultValue;
    // Equal keys have equal lengths: the value starts behind the asked key.
    return list->LineView(pos).sliced(key.size() + 1).toString();
}

int32_t TTntMemIniFile::GetInteger(const QString& section, const QString& key, int32_t defaultValue)
{
    QString text = GetString(section, key, QString());
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text.replace(0, 2, u'$');
    return strToIntDef(text, defaultValue);
}

void TTntMemIniFile::PutString(const QString& section, const QString& key, const QString& value)
{
    TTntHashedStringList* list =
        SectionPosition(section) < 0 ? NewSection(section) : FindSection(section, true);
    const QString line = key + u'=' + value;
    const int pos = list->FindName(QStringView(key));
    if (pos < 0)
        list->Add(line);
    else
        list->Put(pos, line);
}

void TTntMemIniFile::PutInteger(const QString& section, const QString& key, int32_t value)
{
    PutString(section, key, QString::number(value));
}

void TTntMemIniFile::RemoveKey(const QString& section, const QString& key)
{
    TTntHashedStringList* list = FindSection(section);
    if (!list)
        return;
    const int pos = list->FindName(QStringView(key));
    if (pos >= 0)
        list->Delete(pos);
}

void TTntMemIniFile::RemoveSection(const QString& section)
{
    const int pos = SectionPosition(section);
    LastSection = -1;
    if (pos >= 0)
        Sections->Delete(pos); // the list owns the section's lines
}

void TTntMemIniFile::CopySection(const QString& section, TTntStringList& target, bool namesOnly)
{
    UpdateBracket bracket(target);
    target.Clear();
    TTntHashedStringList* list = FindSection(section);
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i)
        target.Add(namesOnly ? list->Names(i) : list->Strings(i));
}

void TTntMemIniFile::GetSectionKeys(const QString& section, TTntStringList& target)
{
    CopySection(section, target, true);
}

void TTntMemIniFile::GetSectionNames(TTntStringList& target)
{
    UpdateBracket bracket(target);
    target.Clear();
    for (int i = 0; i < Sections->Count(); ++i)
        target.Add(Sections->Strings(i));
}

void TTntMemIniFile::GetSectionLines(const QString& section, TTntStringList& target)
{
    CopySection(section, target, false);
}

void TTntMemIniFile::SaveFile() { SaveFileAs(Path); }

void TTntMemIniFile::SaveFileAs(const QString& fileName) const
{
    TTntStringList lines;
    BuildLines(lines);
    lines.SaveToFile(fileName);
}
