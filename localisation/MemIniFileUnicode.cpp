#include "MemIniFileUnicode.h"

#include "platform/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace {

// Language files are some hundred kilobytes. Anything far larger is not one;
// refusing it keeps a stray or hostile file from eating all memory.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

constexpr char16_t kLineSeparator = 0x2028;

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the C1
// controls of the same number, as Windows does. All other bytes are Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString AnsiToUnicode(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text(n, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        out[i] = QChar(c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : char16_t(c));
    }
    return text;
}

namespace {

QString decodeFileText(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString text;
    if (n >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        const bool bigEndian = p[0] == 0xFE;
        const qsizetype units = (n - 2) / 2; // a trailing odd byte is ignored
        text.resize(units);
        QChar* out = text.data();
        for (qsizetype i = 0; i < units; ++i) {
            const unsigned char a = p[2 + 2 * i];
            const unsigned char b = p[3 + 2 * i];
            out[i] = QChar(bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a));
        }
    } else {
        text = AnsiToUnicode(bytes);
    }
    return text;
}

// Locale-independent simple upper case: one code unit for one, so a name
// keeps its length and a value can be cut at length(key) + 1.
QString upperCase(const QString& text)
{
    QString result = text;
    QChar* d = result.data();
    for (qsizetype i = 0, n = result.size(); i < n; ++i)
        d[i] = QChar(QChar::toUpper(d[i].unicode()));
    return result;
}

QString trimControls(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b).toString();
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
    return m_lines[index].text;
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
        result.append(line.text);
    return result;
}

QString TTntStringList::Names(int index) const
{
    checkIndex(index, Count());
    const QString& text = m_lines[index].text;
    const qsizetype eq = text.indexOf(u'=');
    return eq < 0 ? QString() : text.left(eq);
}

int TTntStringList::Add(const QString& text)
{
    return AddObject(text, nullptr);
}

int TTntStringList::AddObject(const QString& text, TObject* object)
{
    m_lines.append(Line{text, object});
    ContentChanged();
    return Count() - 1;
}

void TTntStringList::Insert(int index, const QString& text)
{
    InsertObject(index, text, nullptr);
}

void TTntStringList::InsertObject(int index, const QString& text, TObject* object)
{
    checkIndex(index, Count() + 1);
    m_lines.insert(index, Line{text, object});
    ContentChanged();
}

void TTntStringList::Put(int index, const QString& text)
{
    checkIndex(index, Count());
    m_lines[index].text = text;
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

QString TTntStringList::KeyForm(const QString& text) const
{
    return m_exactCase ? text : upperCase(text);
}

int TTntStringList::FindLine(const QString& text)
{
    const QString wanted = KeyForm(text);
    for (int i = 0; i < Count(); ++i) {
        if (KeyForm(m_lines[i].text) == wanted)
            return i;
    }
    return -1;
}

int TTntStringList::FindName(const QString& name)
{
    const QString wanted = KeyForm(name);
    for (int i = 0; i < Count(); ++i) {
        const QString& text = m_lines[i].text;
        const qsizetype eq = text.indexOf(u'=');
        if (eq >= 0 && KeyForm(text.left(eq)) == wanted)
            return i;
    }
    return -1;
}

int TTntStringList::FindNameLinear(const QString& name) const
{
    const QString wanted = upperCase(name);
    for (int i = 0; i < Count(); ++i) {
        const QString& text = m_lines[i].text;
        const qsizetype eq = text.indexOf(u'=');
        if (eq == name.size() && upperCase(text.left(eq)) == wanted)
            return i;
    }
    return -1;
}

void TTntStringList::SetText(const QString& text)
{
    UpdateBracket bracket(*this);
    Clear();
    qsizetype n = text.indexOf(QChar(0));
    if (n < 0)
        n = text.size();
    const QChar* p = text.constData();
    QList<Line> lines;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && p[i] != u'\r' && p[i] != u'\n' && p[i] != QChar(kLineSeparator))
            ++i;
        lines.append(Line{QString(p + start, i - start), nullptr});
        if (i < n && p[i] == u'\r')
            ++i;
        if (i < n && p[i] == u'\n')
            ++i;
        if (i < n && p[i] == QChar(kLineSeparator))
            ++i;
    }
    if (lines.isEmpty())
        return;
    m_lines = std::move(lines);
    ContentChanged();
}

void TTntStringList::LoadFromFile(const QString& fileName)
{
    const auto cannotOpen = [&fileName] {
        return lumra::Error(QString("Cannot open file %1").arg(fileName));
    };
    // Only regular files: a pipe or a device could block or never end.
    if (!QFileInfo(fileName).isFile())
        throw cannotOpen();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    if (file.size() > kMaxFileSize)
        throw cannotOpen();
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxFileSize)
        throw cannotOpen();
    SetText(decodeFileText(bytes));
}

void TTntStringList::SaveToFile(const QString& fileName) const
{
    QByteArray bytes;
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
// TTntHashedStringList

TTntHashedStringList::~TTntHashedStringList() = default;

void TTntHashedStringList::ContentChanged()
{
    // Invalidated first, so that a change handler that searches sees fresh tables.
    LineHashValid = false;
    NameHashValid = false;
    TTntStringList::ContentChanged();
}

void TTntHashedStringList::RebuildLineHash()
{
    if (!LineHash)
        LineHash = std::make_unique<TTntStringHash>(256);
    else
        LineHash->Reset();
    for (int i = 0; i < Count(); ++i)
        LineHash->Insert(KeyForm(Strings(i)), i);
    LineHashValid = true;
}

void TTntHashedStringList::RebuildNameHash()
{
    if (!NameHash)
        NameHash = std::make_unique<TTntStringHash>(256);
    else
        NameHash->Reset();
    for (int i = 0; i < Count(); ++i) {
        const QString line = Strings(i);
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0)
            NameHash->Insert(KeyForm(line.left(eq)), i);
    }
    NameHashValid = true;
}

int TTntHashedStringList::FindLine(const QString& text)
{
    if (!LineHashValid)
        RebuildLineHash();
    return LineHash->Lookup(KeyForm(text));
}

int TTntHashedStringList::FindName(const QString& name)
{
    if (!NameHashValid)
        RebuildNameHash();
    return NameHash->Lookup(KeyForm(name));
}

// ---------------------------------------------------------------------------
// TTntMemIniFile

TTntMemIniFile::TTntMemIniFile(const QString& fileName)
    : Path(fileName), Sections(std::make_unique<TTntHashedStringList>())
{
    Sections->SetOwnsObjects(true);
    LoadFile();
}

TTntMemIniFile::~TTntMemIniFile()
{
    RemoveAll();
}

void TTntMemIniFile::LoadFile()
{
    const QFileInfo info(Path);
    if (Path.isEmpty() || !info.exists() || info.isDir()) {
        RemoveAll();
        return;
    }
    TTntStringList lines;
    lines.LoadFromFile(Path);
    ParseLines(lines);
}

void TTntMemIniFile::RemoveAll()
{
    Sections->Clear();
}

TTntHashedStringList* TTntMemIniFile::NewSection(const QString& name)
{
    auto list = std::make_unique<TTntHashedStringList>();
    list->SetExactCase(IsCaseSensitive());
    Sections->AddObject(name, list.get());
    return list.release();
}

TTntHashedStringList* TTntMemIniFile::FindSection(const QString& section)
{
    const int pos = Sections->FindLine(section);
    return pos < 0 ? nullptr : static_cast<TTntHashedStringList*>(Sections->Objects(pos));
}

void TTntMemIniFile::ParseLines(const TTntStringList& lines)
{
    RemoveAll();
    TTntHashedStringList* current = nullptr;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = trimControls(lines.Strings(i));
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[' && line.back() == u']') {
            // A repeated header makes a second section; it is not merged.
            current = NewSection(trimControls(QStringView(line).mid(1, line.size() - 2)));
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            current->Add(line);
        } else {
            const QStringView view(line);
            current->Add(trimControls(view.left(eq)) + u'=' + trimControls(view.mid(eq + 1)));
        }
    }
}

void TTntMemIniFile::BuildLines(TTntStringList& lines) const
{
    UpdateBracket bracket(lines);
    lines.Clear();
    for (int i = 0; i < Sections->Count(); ++i) {
        lines.Add(u'[' + Sections->Strings(i) + u']');
        const auto* section = static_cast<const TTntHashedStringList*>(Sections->Objects(i));
        for (int j = 0; j < section->Count(); ++j)
            lines.Add(section->Strings(j));
        lines.Add(QString());
    }
}

QString TTntMemIniFile::GetString(const QString& section, const QString& key,
                                  const QString& defaultValue)
{
    TTntHashedStringList* list = FindSection(section);
    if (!list)
        return defaultValue;
    const int pos = list->FindName(key);
    if (pos < 0)
        return defaultValue;
    return list->Strings(pos).mid(key.size() + 1);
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
    TTntHashedStringList* list = FindSection(section);
    if (!list)
        list = NewSection(section);
    const QString line = key + u'=' + value;
    const int pos = list->FindName(key);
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
    const int pos = list->FindName(key);
    if (pos >= 0)
        list->Delete(pos);
}

void TTntMemIniFile::RemoveSection(const QString& section)
{
    const int pos = Sections->FindLine(section);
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

void TTntMemIniFile::SaveFile()
{
    TTntStringList lines;
    BuildLines(lines);
    lines.SaveToFile(Path);
}
