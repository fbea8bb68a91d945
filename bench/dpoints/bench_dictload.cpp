// Loading a generated dictionary of 10 000 points, against a bare
// QXmlStreamReader pass over the same file (the floor of any XML reading).
// Each runs once before it is timed: the first load also pays for the
// process's fresh memory, which made a one-iteration measurement swing by
// a factor of two from run to run; both run for two seconds, since a
// single timed load on a busy machine swings as much.
#include "ratio.h"

#include <dpdictloader.h>
#include <dpointdictionary.h>
#include <measurementregistry.h>

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Generates one XML dictionary on first use and reads it in two ways: through DPDictLoader into a
// full dictionary, and through a plain stream reader that only counts elements. Both benchmarks
// share the file through dictionaryPath and check that they found all 10,000 points, so a failed
// or partial read is reported as an error instead of a fast time.
constexpr int pointCount = 10000;

QByteArray variable(int i)
{
    const QByteArray name = "point." + QByteArray::number(i);
    QByteArray item;
    // Five kinds of point alternate, which gives 2,000 of each in the file.
    switch (i % 5) {
    case 0:
        // Here i is a multiple of 5, so the default runs from 0 to 95 and stays within the limits
        // 0 and 1000.
        item = "<DataItem type=\"Int16\"><RawValueDflt>" + QByteArray::number(i % 100)
            + "</RawValueDflt><RawValueMin>0</RawValueMin><RawValueMax>1000</RawValueMax>"
              "<UomId>uom.tenth</UomId><UnitsOfMeasure>A</UnitsOfMeasure></DataItem>";
        break;
    case 1:
        item = "<DataItem type=\"Real32\"><RawValueDflt>1.5</RawValueDflt><RawValueMin>-10</RawValueMin>"
               "<RawValueMax>10</RawValueMax></DataItem>";
        break;
    case 2:
        // Both names refer to the EnumDef that dictionaryPath writes at the head of the file;
        // change them together.
        item = "<DataItem type=\"Enum\"><EnumDefId>onoff</EnumDefId><RawValueDflt>On</RawValueDflt></DataItem>";
        break;
    case 3:
        item = "<DataItem type=\"Event\"><EventType changeable=\"true\">Alarm</EventType><AckType>MA</AckType>"
               "<ResetType>AR</ResetType></DataItem><EventId>" + QByteArray::number(i) + "</EventId>"
               "<Description>Event " + QByteArray::number(i) + "</Description>"
               "<AssociatedVariable type=\"src\">a b</AssociatedVariable>";
        break;
    default:
        item = "<DataItem type=\"String\"><LengthMax>16</LengthMax><Default>x</Default></DataItem>";
        break;
    }
    return "  <VariableDef variableName=\"" + name + "\">\n    " + item
        + "\n    <ExternalName>Point " + QByteArray::number(i) + "</ExternalName><LineID>L"
        + QByteArray::number(i) + "</LineID>\n    <Worksheet><Name>Sheet</Name></Worksheet>"
          "<DisplayHints><DisplayHint grpid=\"g\" rowid=\"r\"/></DisplayHints><Access>R</Access>\n"
          "  </VariableDef>\n";
}

const QString &dictionaryPath()
{
    // Static, so the directory and its file last until the process exits; it must come before
    // path, whose initializer uses it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("generated.xml"));
        QFile file(p);
        // An empty path makes the first read in each benchmark fail, which ends it with an error.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write("<?xml version=\"1.0\"?>\n<Dictionary>\n"
                   "  <EnumDef id=\"onoff\"><Enum value=\"0\">Off</Enum><Enum value=\"1\">On</Enum></EnumDef>\n");
        for (int i = 0; i < pointCount; ++i)
            file.write(variable(i));
        file.write("</Dictionary>\n");
        // Leaving the lambda destroys the QFile, which flushes and closes it, so readers find the
        // complete text.
        return p;
    }();
    return path;
}

void BM_LoadDictionary(benchmark::State &state)
{
    qel::MeasurementRegistry registry;
    const QString path = dictionaryPath();
    // Each call uses a new loader and frees the dictionary before returning, so a timed iteration
    // includes the destruction of 10,000 definitions. The registry is shared by all calls.
    const auto load = [&] {
        qel::DPDictLoader loader(nullptr, nullptr, &registry);
        std::unique_ptr<qel::DPointDictionary> dictionary(loader.load(path, "generated"));
        return dictionary && dictionary->getAllDefs().size() == pointCount;
    };
    if (!load()) {
        state.SkipWithError("dictionary did not load");
        return;
    }
    for (auto _ : state) {
        // SkipWithError does not leave the loop by itself, so the break is needed.
        if (!load()) {
            state.SkipWithError("dictionary did not load");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}
// MinTime becomes part of the full benchmark name, so the ratio lookup succeeds through the
// function name.
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareStreamReader(benchmark::State &state)
{
    const QString path = dictionaryPath();
    // Opens the file anew on each call, so opening and reading it are timed here as well.
    const auto pass = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QXmlStreamReader reader(&file);
        int variables = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement
                && reader.name() == QLatin1String("VariableDef"))
                ++variables;
        }
        // atEnd() is also true after a parse error, so the end of the loop alone does not prove
        // that the whole file was read.
        return !reader.hasError() && variables == pointCount;
    };
    if (!pass()) {
        state.SkipWithError("bad pass");
        return;
    }
    for (auto _ : state) {
        if (!pass()) {
            state.SkipWithError("bad pass");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * pointCount);
}
BENCHMARK(BM_BareStreamReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

// The most the ratio may be; printed with it, and scripts/bench reads it there.
constexpr double Limit = 2.0;

// A ratio above Limit is printed as "fails" but leaves the exit status at 0; only unrecognized
// arguments make it 1.
int main(int argc, char **argv)
{
    return VceBench::runWithRatios(argc, argv, [](const VceBench::RatioReporter &times) {
        times.printRatio("dictionary load against a bare stream reader, 10 000 points", "BM_LoadDictionary",
                         "BM_BareStreamReader", Limit);
    });
}
