#pragma once

// The in-memory Unicode INI store that language files are read with.
// Kept in the global namespace, like the windows, so that the names match
// the ones the language files and the rest of the program talk about.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Bytes in the system's ANSI code page (Windows-1252 here) as Unicode text.
QString AnsiToUnicode(const QByteArray& bytes);

// How the bytes of a file without a UTF-16 byte order mark are read.
enum class TTntFileEncodings {
    // Windows-1252, whatever they are.
    UnicodeOrAnsi,
    // UTF-8 after its byte order mark, or when they are valid UTF-8 and hold
    // more than ASCII; Windows-1252 otherwise.
    UnicodeUtf8OrAnsi,
};

// Files larger than this are no language files and are refused.
constexpr qint64 kMaxIniFileSize = 16 * 1024 * 1024;

// What the store holds for each line and section it keeps, on top of the
// text: the record, the room its list grows into and its share of the index.
// A file whose records would take more than kRecordBudget bytes and more
// than its size in bytes times kRecordBudgetPerByte, less its text, is refused
// as it is read: a file of very short lines would otherwise cost many times its size.
constexpr qint64 kLineCost = 96;
constexpr qint64 kSectionCost = 384;
constexpr qint64 kRecordBudget = 1024 * 1024;
constexpr double kRecordBudgetPerByte = 3.5;

// Root of the objects that a string list can carry on its lines.
class TObject {
public:
    virtual ~TObject() = default;
};

// One item of a hash chain.
struct TTntHashItem {
    std::unique_ptr<TTntHashItem> Next;
    QString Key;
    int32_t Value = 0;
};

// Chained hash table from Unicode keys to line positions. The bucket count is
// fixed at creation; keys are compared exactly, code unit by code unit.
class TTntStringHash {
public:
    explicit TTntStringHash(int bucketCount = 256);
    virtual ~TTntStringHash();
    TTntStringHash(const TTntStringHash&) = delete;
    TTntStringHash& operator=(const TTntStringHash&) = delete;

    // Duplicates are allowed; the newest item is found first.
    void Insert(const QString& key, int32_t value);
    void Reset();
    // The link that refers to the first item with that key, or the empty
    // link at the end of the chain.
    std::unique_ptr<TTntHashItem>* Locate(const QString& key);
    // The value of the newest item with that key, or -1.
    int32_t Lookup(const QString& key);

    virtual uint32_t HashText(const QString& text) const;

private:
    std::vector<std::unique_ptr<TTntHashItem>> Buckets;
};

// One line of a string list. It either owns its text or views the list's (or
// the store's) text buffer, which outlives it; whatever leaves the list is a
// copy. Moved as plain bytes when the list grows.
struct TTntLine {
    QString text;
    TObject* object = nullptr;
    qsizetype nameEnd = -1; // position of the first "=", or -1
};
Q_DECLARE_TYPEINFO(TTntLine, Q_RELOCATABLE_TYPE);

// An ordered list of Unicode lines, each with an optional attached object.
// Every change calls ContentChanged; changes inside a BeginUpdate/EndUpdate
// bracket report OnChange once, at the end of the bracket.
class TTntStringList : public TObject {
public:
    TTntStringList() = default;
    ~TTntStringList() override;
    TTntStringList(const TTntStringList&) = delete;
    TTntStringList& operator=(const TTntStringList&) = delete;

    int Count() const { return static_cast<int>(m_lines.size()); }
    QString Strings(int index) const;
    TObject* Objects(int index) const;
    QStringList Lines() const;
    // The text before the first "=", or the empty text for a line without one.
    QString Names(int index) const;

    int Add(const QString& text);
    int AddObject(const QString& text, TObject* object);
    void Insert(int index, const QString& text);
    void InsertObject(int index, const QString& text, TObject* object);
    void Put(int index, const QString& text);
    void PutObject(int index, TObject* object);
    void Delete(int index);
    void Clear();

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // Off by default: comparisons and hashing ignore letter case.
    bool ExactCase() const { return m_exactCase; }
    void SetExactCase(bool exactCase);
    // When set, the list deletes the objects of lines it deletes or clears.
    bool OwnsObjects() const { return m_ownsObjects; }
    void SetOwnsObjects(bool owns) { m_ownsObjects = owns; }

    // The stored text of a line and the position of its first "=" (or -1),
    // without a copy; valid until the next change of the list. No bounds check.
    QStringView LineView(int index) const { return m_lines[index].text; }
    qsizetype NameEnd(int index) const { return m_lines[index].nameEnd; }

    // Position of the line equal to the text, or -1.
    virtual int FindLine(const QString& text);
    // Position of a line whose name part equals the name, or -1.
    virtual int FindName(const QString& name);
    // First line that has an "=" and whose name part equals the name in any
    // letter case, whatever ExactCase says; or -1.
    int FindNameLinear(const QString& name) const;

    // Replaces the lines by those of the text, split at CR, LF and U+2028.
    void SetText(const QString& text);
    // Reads a file written as UTF-16 with a byte order mark, else as the
    // encodings say. Throws lumra::Error "Cannot open file %1".
    void LoadFromFile(const QString& fileName,
                      TTntFileEncodings encodings = TTntFileEncodings::UnicodeOrAnsi);
    // Writes FF FE and the lines as UTF-16 LE, each ended by CR LF. The old
    // file stays as it was when the write fails.
    // Throws lumra::Error "Cannot create file %1".
    void SaveToFile(const QString& fileName) const;

    std::function<void()> OnChange;

protected:
    virtual void ContentChanged();
    // Called after one line was appended; by default a change like any other.
    virtual void LineAppended();

private:
    friend class TTntMemIniFile;
    using Line = TTntLine;
    static Line makeLine(QStringView text, qsizetype nameEnd, bool borrowed);
    void checkIndex(int index, int size) const;
    void releaseObject(TObject* object);

    QList<Line> m_lines;
    QString m_buffer; // the text that SetText's lines view
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
    bool m_exactCase = false;
    bool m_ownsObjects = false;
};

// Open-addressing index from the letter-case form of a text to the highest
// line position that holds it. Hashes are seeded per process, so a hostile
// file cannot pile its names into one chain.
class TTntLineIndex {
public:
    // The key of a line, or false when the line has none.
    using KeyOf = bool (*)(const TTntStringList& list, int index, QStringView* key);
    bool Valid() const { return m_valid; }
    void Invalidate() { m_valid = false; }
    void Rebuild(const TTntStringList& list, KeyOf keyOf, bool exactCase);
    // Enters line index, the highest so far; keeps the index valid.
    void Append(const TTntStringList& list, KeyOf keyOf, bool exactCase, int index);
    int Find(const TTntStringList& list, KeyOf keyOf, bool exactCase, QStringView key) const;

private:
    struct Slot {
        int32_t position = -1;
        uint32_t hash = 0;
    };
    void enter(const TTntStringList& list, KeyOf keyOf, bool exactCase, int index);
    void grow();
    std::vector<Slot> m_slots;
    qsizetype m_used = 0;
    bool m_valid = false;
};

// A string list that finds whole lines and names through two hash indexes,
// built on the first search after a change (an appended line is entered
// without a rebuild). Among equal names (or equal lines) the one at the
// highest position is found. The letter-case form of each text is hashed
// once, when the index takes it in; a search folds the asked text on the fly.
class TTntHashedStringList : public TTntStringList {
public:
    TTntHashedStringList() = default;
    ~TTntHashedStringList() override;

    int FindLine(const QString& text) override;
    int FindName(const QString& name) override;
    int FindLine(QStringView text);
    int FindName(QStringView name);

protected:
    void ContentChanged() override;
    void LineAppended() override;

private:
    TTntLineIndex LineHash;
    TTntLineIndex NameHash;
};

// The image of one INI file in memory: sections of lines, read once at
// construction and written back only by SaveFile. Section and key names
// ignore letter case; of equal names the last one wins.
class TTntMemIniFile {
public:
    // A missing file, an empty name or a directory gives an empty store.
    // Throws lumra::Error "Cannot open file %1" for a file that cannot be read.
    explicit TTntMemIniFile(const QString& fileName);
    // With onlySections, the lines of all other sections are skipped as they
    // are read (for reading a file's header without holding the rest).
    TTntMemIniFile(const QString& fileName, TTntFileEncodings encodings,
                   const QStringList& onlySections = {});
    virtual ~TTntMemIniFile();
    TTntMemIniFile(const TTntMemIniFile&) = delete;
    TTntMemIniFile& operator=(const TTntMemIniFile&) = delete;

    const QString& FileName() const { return Path; }

    virtual void RemoveKey(const QString& section, const QString& key);
    virtual void RemoveSection(const QString& section);
    virtual int32_t GetInteger(const QString& section, const QString& key, int32_t defaultValue);
    virtual void GetSectionKeys(const QString& section, TTntStringList& target);
    virtual void GetSectionNames(TTntStringList& target);
    virtual void GetSectionLines(const QString& section, TTntStringList& target);
    virtual QString GetString(const QString& section, const QString& key,
                              const QString& defaultValue);
    // Throws lumra::Error "Cannot create file %1"; the store stays unchanged.
    virtual void SaveFile();
    // As SaveFile, into another file; the store keeps its own name.
    void SaveFileAs(const QString& fileName) const;
    virtual void PutInteger(const QString& section, const QString& key, int32_t value);
    virtual void PutString(const QString& section, const QString& key, const QString& value);

private:
    void LoadFile(TTntFileEncodings encodings, const QStringList& onlySections);
    // Throws lumra::Error "Cannot open file %1" when the records would go
    // beyond budget bytes.
    void ParseLines(const QStringList& onlySections, qint64 budget);
    void BuildLines(TTntStringList& lines) const;
    void RemoveAll();
    // The section's names (or whole lines) into target, in one update bracket.
    void CopySection(const QString& section, TTntStringList& target, bool namesOnly);
    // The line list of the last section of that name; an empty section read
    // from a file gets its list only when asked with create.
    TTntHashedStringList* FindSection(const QString& section, bool create = false);
    // Position in Sections of the last section of that name, or -1.
    int SectionPosition(const QString& section);
    TTntHashedStringList* NewSection(const QString& name);
    bool IsCaseSensitive() const { return Sections->ExactCase(); }

    QString Path;
    QString Text; // the file's text, which the lines read from it view
    std::unique_ptr<TTntHashedStringList> Sections;
    // The section found last, until Sections changes.
    int LastSection = -1;
    QString LastSectionName;
};
