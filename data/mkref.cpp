// Writes the reference tables of the program folder (versie.dbf, ascii.dbf, the default picture) from their text
// sources through the program's own table engine.
//
// Text source: lines starting with '#' before the field line are comments; the first other line
// names the fields as name:type:width separated by tabs; every further line is one record, values separated by tabs
// (a value may be a single blank, so nothing is trimmed).
//
// Usage: vtl_mkref <source folder> <program folder>
#include "dbf/createdbf.h"
#include "dbf/table.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

struct Field {
    QString name;
    QChar type;
    int width = 0;
};

bool writeTable(const QString& source, const QString& folder, const QString& fileName)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "vtl_mkref: cannot read %s\n", qPrintable(source));
        return false;
    }
    QList<Field> fields;
    QList<QStringList> records;
    int lineNo = 0;
    while (!in.atEnd()) {
        QString line = QString::fromUtf8(in.readLine());
        ++lineNo;
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        if (fields.isEmpty() && (line.startsWith(u'#') || line.isEmpty()))
            continue;
        const QStringList parts = line.split(u'\t');
        if (fields.isEmpty()) {
            for (const QString& p : parts) {
                const QStringList d = p.split(u':');
                if (d.size() != 3 || d[1].size() != 1 || d[2].toInt() <= 0) {
                    std::fprintf(stderr, "vtl_mkref: %s:%d: bad field '%s'\n", qPrintable(source),
                                 lineNo, qPrintable(p));
                    return false;
                }
                fields.append({d[0], d[1][0], d[2].toInt()});
            }
            continue;
        }
        if (line.isEmpty())
            continue;
        if (parts.size() != fields.size()) {
            std::fprintf(stderr, "vtl_mkref: %s:%d: %d values for %d fields\n", qPrintable(source),
                         lineNo, int(parts.size()), int(fields.size()));
            return false;
        }
        records.append(parts);
    }

    vtl::tCreateDBF w;
    w.FileName = folder + QStringLiteral("/") + fileName;
    for (const Field& f : fields)
        w.AddField(f.name, f.type, f.width, 0);
    if (!w.WriteTable()) {
        std::fprintf(stderr, "vtl_mkref: cannot write %s\n", qPrintable(w.FileName));
        return false;
    }
    try {
        vtl::TTable t(fileName);
        t.DatabaseName = folder;
        t.Open();
        for (const QStringList& r : records) {
            t.Append();
            for (int i = 0; i < fields.size(); ++i)
                t.FieldByName(fields[i].name).setAsString(r[i]);
            t.Post();
        }
        t.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vtl_mkref: %s: %s\n", qPrintable(fileName), e.what());
        return false;
    }
    return true;
}

// The default picture of a touch screen's graphic screen: white, 240 x 128, one bit a pixel.
bool writeDefaultScreen(const QString& out)
{
    const QString folder = out + QStringLiteral("/Picture/Schermen");
    if (!QDir().mkpath(folder))
        return false;
    QImage img(240, 128, QImage::Format_Mono);
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    img.fill(1);
    if (!img.save(folder + QStringLiteral("/Scherm1.bmp"), "BMP")) {
        std::fprintf(stderr, "vtl_mkref: %s/Scherm1.bmp cannot be written\n", qPrintable(folder));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vtl_mkref <source folder> <program folder>\n");
        return 2;
    }
    const QString src = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const bool ok = writeTable(src + QStringLiteral("/versie.txt"), out, QStringLiteral("versie.dbf")) &&
                    writeTable(src + QStringLiteral("/ascii.txt"), out, QStringLiteral("ascii.dbf")) &&
                    writeDefaultScreen(out);
    return ok ? 0 : 1;
}
