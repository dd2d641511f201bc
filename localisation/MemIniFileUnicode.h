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

    // Position of the line equal to the text, or -1.
    virtual int FindLine(const QString& text);
    // Position of a line whose name part equals the name, or -1.
    virtual int FindName(const QString& name);
    // First line that has an "=" and whose name part equals the name in any
    // letter case, whatever ExactCase says; or -1.
    int FindNameLinear(const QString& name) const;

    // Replaces the lines by those of the text, split at CR, LF and U+2028.
    void SetText(const QString& text);
    // Reads a file written as UTF-16 with a byte order mark, else Windows-1252.
    // Throws lumra::Error "Cannot open file %1".
    void LoadFromFile(const QString& fileName);
    // Writes FF FE and the lines as UTF-16 LE, each ended by CR LF. The old
    // file stays as it was when the write fails.
    // Throws lumra::Error "Cannot create file %1".
    void SaveToFile(const QString& fileName) const;

    std::function<void()> OnChange;

protected:
    virtual void ContentChanged();
    // Letter-case form used for comparing and hashing under ExactCase.
    QString KeyForm(const QString& text) const;

private:
    struct Line {
        QString text;
        TObject* object = nullptr;
    };
    void checkIndex(int index, int size) const;
    void releaseObject(TObject* object);

    QList<Line> m_lines;
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
    bool m_exactCase = false;
    bool m_ownsObjects = false;
};

// A string list that finds whole lines and names through two hash tables,
// rebuilt on the first search after a change. Among equal names (or equal
// lines) the one at the highest position is found.
class TTntHashedStringList : public TTntStringList {
public:
    TTntHashedStringList() = default;
    ~TTntHashedStringList() override;

    int FindLine(const QString& text) override;
    int FindName(const QString& name) override;

protected:
    void ContentChanged() override;

private:
    void RebuildLineHash();
    void RebuildNameHash();

    std::unique_ptr<TTntStringHash> LineHash;
    std::unique_ptr<TTntStringHash> NameHash;
    bool LineHashValid = false;
    bool NameHashValid = false;
};

// The image of one INI file in memory: sections of lines, read once at
// construction and written back only by SaveFile. Section and key names
// ignore letter case; of equal names the last one wins.
class TTntMemIniFile {
public:
    // A missing file, an empty name or a directory gives an empty store.
    // Throws lumra::Error "Cannot open file %1" for a file that cannot be read.
    explicit TTntMemIniFile(const QString& fileName);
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
    virtual void PutInteger(const QString& section, const QString& key, int32_t value);
    virtual void PutString(const QString& section, const QString& key, const QString& value);

private:
    void LoadFile();
    void ParseLines(const TTntStringList& lines);
    void BuildLines(TTntStringList& lines) const;
    void RemoveAll();
    // The section's names (or whole lines) into target, in one update bracket.
    void CopySection(const QString& section, TTntStringList& target, bool namesOnly);
    TTntHashedStringList* FindSection(const QString& section);
    TTntHashedStringList* NewSection(const QString& name);
    bool IsCaseSensitive() const { return Sections->ExactCase(); }

    QString Path;
    std::unique_ptr<TTntHashedStringList> Sections;
};
