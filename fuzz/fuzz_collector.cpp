// The template's text collector on one source file.

#include "FuzzSupport.h"
#include "localisation/TemplateWriter.h"

#include <QSet>

using namespace lumra::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SourceTextCollector collector;
    // The array borrows the fuzzer's buffer without copying it; the collector is local, so it is
    // gone before that buffer is.
    collector.AddSource(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    QSet<QString> names;
    for (const auto& [name, value] : collector.Texts()) {
        check(!name.contains(u'='), "a name ends at the first =", name);
        check(!value.contains(QLatin1String("'+")), "every '+ becomes a line break", value);
        // Names differing only in case count as repeats: "Abc" after "ABC" gives the key "ABC"
        // again and aborts.
        const QString key = simpleUpper(name);
        check(!names.contains(key), "each name once", name);
        names.insert(key);
    }
    return 0;
}
