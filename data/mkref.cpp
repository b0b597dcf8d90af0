// Writes the reference tables of the program folder (versie.dbf, ascii.dbf) from their text sources
// through the program's own table engine, and the program's own pictures (the touch screen's default
// screen, the graphical overview's standard drawings and lamp symbols).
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
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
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

// The graphical overview's standard pictures in Picture/graf (the program finds the folder
// whatever its case): the drawings are the overview's size, 753 x 601; the lamp symbols 32 x 32.
//   geen.bmp       the drawing of a new floor or room: a frame with a cross, "no drawing yet"
//   leeg.bmp       shown for a missing or unreadable drawing: white
//   selecteer.bmp  shown before a room is chosen: an arrow pointing at the tree on the left
//   lampaan.bmp    the symbol of a button in its Set state: a lit bulb
//   lampuit.bmp    the symbol in its Reset state: a dark bulb
bool writeOverviewPictures(const QString& out)
{
    const QString folder = out + QStringLiteral("/Picture/graf");
    if (!QDir().mkpath(folder))
        return false;
    const QSize drawing(753, 601);
    auto save = [&](const QImage& img, const char* name) {
        const QString file = folder + QLatin1Char('/') + QString::fromLatin1(name);
        if (img.save(file, "BMP"))
            return true;
        std::fprintf(stderr, "vtl_mkref: %s cannot be written\n", qPrintable(file));
        return false;
    };
    const QColor grey(160, 160, 160);

    QImage leeg(drawing, QImage::Format_RGB32);
    leeg.fill(Qt::white);

    QImage geen(drawing, QImage::Format_RGB32);
    geen.fill(Qt::white);
    {
        QPainter p(&geen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(grey, 6));
        const QRect r(40, 40, drawing.width() - 80, drawing.height() - 80);
        p.drawRect(r);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }

    QImage selecteer(drawing, QImage::Format_RGB32);
    selecteer.fill(Qt::white);
    {
        QPainter p(&selecteer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        const int y = drawing.height() / 2;
        p.drawPolygon(QPolygon({QPoint(60, y), QPoint(220, y - 110), QPoint(220, y - 45), QPoint(480, y - 45),
                                QPoint(480, y + 45), QPoint(220, y + 45), QPoint(220, y + 110)}));
    }

    auto lamp = [](bool on) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(on ? QColor(200, 150, 0) : QColor(90, 90, 90), 1.5));
        p.setBrush(on ? QColor(255, 220, 40) : QColor(150, 150, 150));
        p.drawEllipse(QRectF(7, 2, 18, 18));
        p.setBrush(QColor(110, 110, 110));
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.drawRect(QRectF(11, 20, 10, 8));
        if (on) {
            p.setPen(QPen(QColor(230, 170, 0), 1.5));
            p.drawLine(QPointF(2, 11), QPointF(5, 11));
            p.drawLine(QPointF(27, 11), QPointF(30, 11));
            p.drawLine(QPointF(4, 3), QPointF(6.5, 5.5));
            p.drawLine(QPointF(28, 3), QPointF(25.5, 5.5));
        }
        return img;
    };
    return save(geen, "geen.bmp") && save(leeg, "leeg.bmp") && save(selecteer, "selecteer.bmp") &&
           save(lamp(true), "lampaan.bmp") && save(lamp(false), "lampuit.bmp");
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
                    writeDefaultScreen(out) && writeOverviewPictures(out);
    return ok ? 0 : 1;
}
