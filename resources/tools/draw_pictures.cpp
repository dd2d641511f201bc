// Draws the program's pictures: the logo and the splash dove as JPEG files
// (with libjpeg), and the program's icon as PNG files of every size a desktop
// asks for and as an SVG file. Usage: lumra_draw_pictures [output folder]
// The program embeds the icon's pixels as they are (.rgba files, read back from
// the PNG files), so that its windows get their icon without decoding PNG.

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>

#include <jpeglib.h>

namespace {

// Drawn this many times larger and scaled down, so edges and text come out soft.
constexpr int supersample = 4;
constexpr int jpegQuality = 92;

const QColor white(255, 255, 255);
const QColor ink(28, 64, 122); // deep blue of the book and the name
const QColor inkLight(52, 104, 178);
const QColor paper(255, 251, 238);
const QColor paperShade(236, 226, 200);

QImage render(int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage big(width * supersample, height * supersample, QImage::Format_RGB32);
    big.fill(white);
    QPainter painter(&big);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(supersample, supersample);
    draw(painter);
    painter.end();
    return big.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool writeJpeg(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    // libjpeg's own error handler prints the reason and ends the tool, which suits it.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, jpegQuality, TRUE);
    // Full-resolution colour keeps thin yellow and blue edges free of fringes.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPLE*>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// The word drawn as a path, so its size is exact whatever the font's metrics.
void drawName(QPainter& p, const QString& text, const QPointF& centreBaseline, qreal pixelSize,
              const QBrush& brush)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(100);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::PercentageSpacing, 102);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    const qreal scale = pixelSize / 100.0;
    p.save();
    p.translate(centreBaseline.x() - box.center().x() * scale, centreBaseline.y());
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
    p.restore();
}

// A flame: a teardrop with a slight sway, standing on base and reaching to tip.
QPainterPath flamePath(const QPointF& base, qreal height, qreal width)
{
    const qreal x = base.x();
    const qreal y = base.y();
    QPainterPath path(QPointF(x, y));
    path.cubicTo(x - width * 0.75, y - height * 0.05, x - width * 0.55, y - height * 0.55,
                 x + width * 0.05, y - height);
    path.cubicTo(x - width * 0.05, y - height * 0.65, x + width * 0.8, y - height * 0.45,
                 x + width * 0.55, y - height * 0.15);
    path.cubicTo(x + width * 0.45, y - height * 0.02, x + width * 0.2, y, x, y);
    return path;
}

// The open book with a flame above it, drawn around a spine at x = 0; it reaches
// from y = 12 (flame tip) to y = 95 (cover) and 54 to either side. Without
// detail the glow, the rays and the lines of text are left out, for tiny icons.
void drawEmblem(QPainter& p, bool detailed = true)
{
    const qreal cx = 0;

    if (detailed) {
        // Soft light around the flame.
        QRadialGradient glow(QPointF(cx, 34), 38);
        glow.setColorAt(0.0, QColor(255, 214, 90, 150));
        glow.setColorAt(0.5, QColor(255, 230, 150, 60));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(cx, 34), 38, 38);

        // Short rays of light fanning out on both sides of the flame.
        const QPointF centre(cx, 33);
        for (const qreal degrees : {-88.0, -66.0, -44.0, 44.0, 66.0, 88.0}) {
            const qreal length = std::abs(degrees) < 50 ? 11 : 10;
            const qreal inner = 21;
            p.save();
            p.translate(centre);
            p.rotate(degrees);
            QLinearGradient ray(0, -inner, 0, -inner - length);
            ray.setColorAt(0, QColor(246, 176, 40, 230));
            ray.setColorAt(1, QColor(250, 205, 90, 90));
            QPainterPath spike;
            spike.moveTo(-1.6, -inner);
            spike.lineTo(0, -inner - length);
            spike.lineTo(1.6, -inner);
            spike.closeSubpath();
            p.setBrush(ray);
            p.drawPath(spike);
            p.restore();
        }
    }

    // Cover of the open book, a little wider and lower than the pages.
    QPainterPath cover;
    cover.moveTo(cx, 62);
    cover.cubicTo(cx - 16, 54, cx - 36, 52, cx - 54, 56);
    cover.lineTo(cx - 54, 88);
    cover.cubicTo(cx - 36, 84, cx - 16, 86, cx, 95);
    cover.cubicTo(cx + 16, 86, cx + 36, 84, cx + 54, 88);
    cover.lineTo(cx + 54, 56);
    cover.cubicTo(cx + 36, 52, cx + 16, 54, cx, 62);
    QLinearGradient coverShade(0, 52, 0, 95);
    coverShade.setColorAt(0, inkLight);
    coverShade.setColorAt(1, ink);
    p.setBrush(coverShade);
    p.drawPath(cover);

    // Two pages curving up from the spine.
    for (const int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(cx, 60);
        page.cubicTo(cx + side * 14, 50, cx + side * 32, 47, cx + side * 50, 51);
        page.lineTo(cx + side * 50, 83);
        page.cubicTo(cx + side * 32, 79, cx + side * 14, 81, cx, 91);
        page.closeSubpath();
        QLinearGradient shade(cx, 0, cx + side * 50, 0);
        shade.setColorAt(0.0, paperShade);
        shade.setColorAt(0.25, paper);
        shade.setColorAt(1.0, paper);
        p.setBrush(shade);
        p.drawPath(page);

        if (!detailed)
            continue;
        // Lines of text on the page.
        p.setPen(QPen(QColor(150, 170, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 4; ++line) {
            const qreal dy = 60 + line * 6.5;
            QPainterPath text;
            text.moveTo(cx + side * 9, dy + 1.5 - line * 0.1);
            text.cubicTo(cx + side * 18, dy - 4, cx + side * 30, dy - 5.5,
                         cx + side * (line == 3 ? 34 : 43), dy - 4.5);
            p.drawPath(text);
        }
        p.setPen(Qt::NoPen);
    }
    // The spine's fold.
    p.setPen(QPen(QColor(190, 175, 140), 0.9));
    p.drawLine(QPointF(cx, 61), QPointF(cx, 90));
    p.setPen(Qt::NoPen);

    // The flame rising from the book.
    const QPointF base(cx, 50);
    QLinearGradient outer(0, base.y(), 0, base.y() - 38);
    outer.setColorAt(0.0, QColor(230, 90, 20));
    outer.setColorAt(0.6, QColor(245, 150, 30));
    outer.setColorAt(1.0, QColor(252, 196, 60));
    p.setBrush(outer);
    p.drawPath(flamePath(base, 38, 15));
    QLinearGradient inner(0, base.y(), 0, base.y() - 22);
    inner.setColorAt(0.0, QColor(255, 200, 60));
    inner.setColorAt(1.0, QColor(255, 240, 170));
    p.setBrush(inner);
    p.drawPath(flamePath(QPointF(cx + 0.5, base.y() - 2), 22, 8));
}

void drawLogo(QPainter& p)
{
    p.save();
    p.translate(103.5, -4);
    p.scale(1.04, 1.0);
    drawEmblem(p);
    p.restore();
    drawName(p, QStringLiteral("Lumra"), QPointF(103.5, 118), 23, ink);
}

struct Feather {
    qreal degrees; // turned clockwise from pointing straight up
    qreal length;
    qreal width;
    qreal bend = 0; // the tip's sideways lean to the right, as a share of the length
};

// A feather standing on base: narrow at the quill, widest two thirds out and
// rounded at the end; shaft gets its faint middle line.
QPainterPath featherPath(const QPointF& base, const Feather& f, QPainterPath* shaft)
{
    const qreal w = f.width / 2;
    const auto at = [&f](qreal across, qreal along) {
        const qreal t = along / f.length;
        return QPointF(across + f.bend * f.length * t * t, -along);
    };
    QPainterPath path(at(-w * 0.45, 0));
    path.cubicTo(at(-w * 1.05, f.length * 0.45), at(-w * 1.1, f.length * 0.9), at(0, f.length));
    path.cubicTo(at(w * 1.1, f.length * 0.9), at(w * 1.05, f.length * 0.45), at(w * 0.45, 0));
    path.closeSubpath();
    QPainterPath line(at(0, f.length * 0.3));
    line.quadTo(at(0, f.length * 0.6), at(0, f.length * 0.86));
    QTransform turn;
    turn.translate(base.x(), base.y());
    turn.rotate(f.degrees);
    *shaft = turn.map(line);
    return turn.map(path);
}

void drawFeathers(QPainter& p, const QPointF& base, std::initializer_list<Feather> feathers,
                  const QColor& root, const QColor& tip, const QColor& edge)
{
    QColor faintEdge = edge;
    faintEdge.setAlpha(110);
    for (const Feather& f : feathers) {
        QPainterPath shaft;
        const QPainterPath path = featherPath(base, f, &shaft);
        QLinearGradient shade(base, shaft.pointAtPercent(1.0));
        shade.setColorAt(0.0, root);
        shade.setColorAt(1.0, tip);
        p.setPen(QPen(edge, 0.9));
        p.setBrush(shade);
        p.drawPath(path);
        p.setPen(QPen(faintEdge, 0.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shaft);
    }
    p.setPen(Qt::NoPen);
}

// Continues path to end with round bulges on its left-hand side, like the
// ends of small overlapping feathers.
void scallopTo(QPainterPath& path, const QPointF& end, int count, qreal depth)
{
    const QPointF start = path.currentPosition();
    const QPointF step = (end - start) / count;
    const qreal size = std::hypot(step.x(), step.y());
    const QPointF out(step.y() / size * depth, -step.x() / size * depth);
    for (int i = 0; i < count; ++i) {
        const QPointF a = start + step * i;
        const QPointF b = a + step;
        path.cubicTo(a + out + step * 0.1, b + out - step * 0.1, b);
    }
}

const QColor gold(236, 178, 20);
const QColor yellow(252, 214, 50);
const QColor lightYellow(255, 240, 150);
const QColor goldEdge(205, 148, 10);

void drawDove(QPainter& p)
{
    // The far wing, behind the body, a shade deeper.
    drawFeathers(
        p, QPointF(148, 170),
        {{-6, 100, 26, -0.06}, {-18, 116, 27, -0.06}, {-30, 126, 27, -0.07}, {-42, 128, 25, -0.08}},
        QColor(226, 164, 16), QColor(248, 206, 70), goldEdge);

    // Tail, fanning out behind.
    drawFeathers(p, QPointF(216, 190), {{132, 64, 24}, {118, 70, 25}, {104, 72, 25}, {90, 68, 23}},
                 gold, yellow, goldEdge);

    // Body and head in one soft shape: small head, full breast.
    QPainterPath body;
    body.moveTo(80, 160);
    body.cubicTo(82, 146, 102, 140, 112, 152);
    body.cubicTo(140, 166, 196, 168, 232, 180);
    body.cubicTo(238, 190, 232, 200, 222, 202);
    body.cubicTo(180, 216, 124, 214, 102, 194);
    body.cubicTo(90, 184, 78, 174, 80, 160);
    QLinearGradient bodyShade(0, 146, 0, 214);
    bodyShade.setColorAt(0.0, lightYellow);
    bodyShade.setColorAt(0.45, yellow);
    bodyShade.setColorAt(1.0, gold);
    p.setPen(QPen(goldEdge, 1.0));
    p.setBrush(bodyShade);
    p.drawPath(body);
    // A soft sheen on head and breast gives the body some roundness.
    QRadialGradient sheen(QPointF(104, 166), 34);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 120));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.save();
    p.setClipPath(body);
    p.drawEllipse(QPointF(104, 166), 34, 34);
    p.restore();

    // Beak and eye.
    QPainterPath beak;
    beak.moveTo(82, 157);
    beak.cubicTo(74, 157, 67, 161, 63, 166);
    beak.cubicTo(69, 167, 76, 167, 82, 166);
    beak.closeSubpath();
    p.setPen(QPen(QColor(200, 110, 20), 0.8));
    p.setBrush(QColor(242, 146, 36));
    p.drawPath(beak);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(QPointF(95, 156), 3.2, 3.2);
    p.setBrush(white);
    p.drawEllipse(QPointF(94, 155), 1.0, 1.0);

    // The near wing, raised high, its long feathers sweeping up and back.
    drawFeathers(p, QPointF(170, 178),
                 {{72, 86, 28, 0.10},
                  {60, 106, 30, 0.10},
                  {48, 124, 30, 0.10},
                  {36, 140, 30, 0.09},
                  {24, 152, 30, 0.08},
                  {12, 158, 28, 0.07}},
                 gold, lightYellow, goldEdge);

    // Coverts over the roots of the wing feathers, a rounded lobe with a
    // scalloped edge.
    QPainterPath coverts;
    coverts.moveTo(126, 178);
    coverts.cubicTo(130, 136, 150, 104, 182, 86);
    coverts.cubicTo(192, 82, 200, 86, 202, 94);
    scallopTo(coverts, QPointF(230, 168), 5, 6);
    coverts.cubicTo(200, 188, 150, 190, 126, 178);
    QLinearGradient covertShade(150, 184, 196, 90);
    covertShade.setColorAt(0.0, yellow);
    covertShade.setColorAt(1.0, lightYellow);
    p.setPen(QPen(goldEdge, 1.0));
    p.setBrush(covertShade);
    p.drawPath(coverts);
    p.setPen(Qt::NoPen);
}

void drawSplash(QPainter& p)
{
    // A warm, faint halo so the yellow stands out from the white ground.
    QRadialGradient halo(QPointF(156, 148), 145);
    halo.setColorAt(0.0, QColor(255, 240, 190, 200));
    halo.setColorAt(0.6, QColor(255, 247, 220, 90));
    halo.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(156, 148), 145, 145);

    p.save();
    p.translate(156, 150);
    p.scale(1.12, 1.12);
    p.translate(-178, -128);
    drawDove(p);
    p.restore();
    drawName(p, QStringLiteral("Lumra"), QPointF(156, 332), 42, ink);
}

// The program's icon on a square of 128 units: the emblem on a light, rounded tile.
constexpr qreal iconUnits = 128;

void drawIcon(QPainter& p, bool detailed)
{
    // On the tiniest icons the pages need a darker ground to stand out from.
    QPainterPath tile;
    const qreal margin = detailed ? 6 : 3;
    tile.addRoundedRect(QRectF(margin, margin, 128 - 2 * margin, 128 - 2 * margin), 24, 24);
    QLinearGradient ground(0, margin, 0, 128 - margin);
    ground.setColorAt(0.0, detailed ? white : QColor(226, 236, 250));
    ground.setColorAt(1.0, detailed ? QColor(250, 240, 212) : QColor(190, 210, 238));
    p.setPen(QPen(inkLight, detailed ? 2.5 : 6));
    p.setBrush(ground);
    p.drawPath(tile);
    p.setPen(Qt::NoPen);

    // Without the rays the emblem runs from the flame's tip to the cover, so it can be larger.
    const qreal scale = detailed ? 0.92 : 1.04;
    const qreal middle = detailed ? 48 : 53.5;
    p.save();
    p.translate(64, 64 - middle * scale);
    p.scale(scale, scale);
    drawEmblem(p, detailed);
    p.restore();
}

QImage renderIcon(int size)
{
    // The rays and lines of text are less than a pixel wide on the smallest icons.
    const bool detailed = size >= 32;
    QImage big(size * supersample, size * supersample, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(size * supersample / iconUnits, size * supersample / iconUnits);
    drawIcon(painter, detailed);
    painter.end();
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString number(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString colour(const QColor& c)
{
    return c.name(QColor::HexRgb);
}

// SVG path data of a painter path; a subpath that ends where it began is closed.
QString pathData(const QPainterPath& path)
{
    QString d;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
            d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isLineTo()) {
            const bool last = i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo();
            d += last && QPointF(e) == start
                     ? QStringLiteral("Z")
                     : QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(to.x),
                          number(to.y));
            i += 2;
        }
    }
    return d;
}

// Writes what a painter draws as SVG elements: filled and stroked paths with
// plain colours and linear or radial gradients, which is all the icon uses.
class SvgEngine : public QPaintEngine {
public:
    SvgEngine() : QPaintEngine(AllFeatures) {}

    QString defs;
    QString body;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath& path) override { write(path, m_brush); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        if (mode != PolylineMode)
            path.closeSubpath();
        write(path, mode == PolylineMode ? QBrush() : m_brush);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override
    {
        std::fprintf(stderr, "the SVG writer draws no pixmaps\n");
    }

private:
    QString paint(const QBrush& brush, const char* what)
    {
        const QString name = QString::fromLatin1(what);
        if (brush.style() == Qt::NoBrush)
            return QStringLiteral(" %1=\"none\"").arg(name);
        const QGradient* gradient = brush.gradient();
        if (!gradient) {
            QString text = QStringLiteral(" %1=\"%2\"").arg(name, colour(brush.color()));
            if (brush.color().alpha() < 255)
                text +=
                    QStringLiteral(" %1-opacity=\"%2\"").arg(name, number(brush.color().alphaF()));
            return text;
        }
        const QString id = QStringLiteral("g%1").arg(++m_gradients);
        QString element;
        if (gradient->type() == QGradient::RadialGradient) {
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            element = QStringLiteral("<radialGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                     "cx=\"%2\" cy=\"%3\" r=\"%4\" fx=\"%5\" fy=\"%6\">")
                          .arg(id, number(radial->center().x()), number(radial->center().y()),
                               number(radial->radius()), number(radial->focalPoint().x()),
                               number(radial->focalPoint().y()));
        } else {
            const auto* linear = static_cast<const QLinearGradient*>(gradient);
            element = QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" "
                                     "x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\">")
                          .arg(id, number(linear->start().x()), number(linear->start().y()),
                               number(linear->finalStop().x()), number(linear->finalStop().y()));
        }
        defs += element + QLatin1Char('\n');
        for (const QGradientStop& stop : gradient->stops()) {
            defs += QStringLiteral("  <stop offset=\"%1\" stop-color=\"%2\"")
                        .arg(number(stop.first), colour(stop.second));
            if (stop.second.alpha() < 255)
                defs += QStringLiteral(" stop-opacity=\"%1\"").arg(number(stop.second.alphaF()));
            defs += QStringLiteral("/>\n");
        }
        defs += gradient->type() == QGradient::RadialGradient
                    ? QStringLiteral("</radialGradient>\n")
                    : QStringLiteral("</linearGradient>\n");
        return QStringLiteral(" %1=\"url(#%2)\"").arg(name, id);
    }

    void write(const QPainterPath& path, const QBrush& brush)
    {
        QString element = QStringLiteral("<path d=\"%1\"").arg(pathData(path));
        if (!m_transform.isIdentity())
            element += QStringLiteral(" transform=\"matrix(%1 %2 %3 %4 %5 %6)\"")
                           .arg(number(m_transform.m11()), number(m_transform.m12()),
                                number(m_transform.m21()), number(m_transform.m22()),
                                number(m_transform.dx()), number(m_transform.dy()));
        element += paint(brush, "fill");
        if (brush.style() != Qt::NoBrush && path.fillRule() == Qt::OddEvenFill)
            element += QStringLiteral(" fill-rule=\"evenodd\"");
        if (m_pen.style() == Qt::NoPen) {
            element += QStringLiteral(" stroke=\"none\"");
        } else {
            element += paint(m_pen.brush(), "stroke");
            element += QStringLiteral(" stroke-width=\"%1\"").arg(number(m_pen.widthF()));
            if (m_pen.capStyle() == Qt::RoundCap)
                element += QStringLiteral(" stroke-linecap=\"round\"");
            else if (m_pen.capStyle() == Qt::SquareCap)
                element += QStringLiteral(" stroke-linecap=\"square\"");
            if (m_pen.joinStyle() == Qt::RoundJoin)
                element += QStringLiteral(" stroke-linejoin=\"round\"");
            else if (m_pen.joinStyle() == Qt::BevelJoin)
                element += QStringLiteral(" stroke-linejoin=\"bevel\"");
        }
        body += element + QStringLiteral("/>\n");
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    int m_gradients = 0;
};

class SvgDevice : public QPaintDevice {
public:
    explicit SvgDevice(int size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    SvgEngine& engine() { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return m_size;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(m_size * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_size;
    mutable SvgEngine m_engine;
};

QString iconSvg()
{
    const int size = int(iconUnits);
    SvgDevice device(size);
    QPainter painter(&device);
    drawIcon(painter, true);
    painter.end();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n<defs>\n%2</defs>\n%3</svg>\n")
        .arg(size)
        .arg(device.engine().defs, device.engine().body);
}

// The pixels of a PNG file, row after row, four bytes each: red, green, blue, alpha.
bool writeRgba(const QString& png, const QString& path)
{
    const QImage image = QImage(png).convertToFormat(QImage::Format_RGBA8888);
    QSaveFile file(path);
    if (image.isNull() || !file.open(QIODevice::WriteOnly))
        return false;
    for (int y = 0; y < image.height(); ++y)
        file.write(reinterpret_cast<const char*>(image.constScanLine(y)),
                   qint64(image.width()) * 4);
    return file.commit();
}

bool writeText(const QString& text, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// A Windows icon file holding the given PNG files, as Windows Vista and later
// read them: a directory of the sizes, then each PNG whole.
bool writeIco(const QList<QByteArray>& pngs, const QList<int>& sizes, const QString& path)
{
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pngs.size());
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]); // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(pngs[i].size()) << offset;
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size() && file.commit();
}

} // namespace

// The sizes of the icon's PNG files, as the hicolor icon theme names its folders.
constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    const QImage logo = render(207, 124, drawLogo);
    const QImage splash = render(312, 364, drawSplash);
    bool written = writeJpeg(logo, out.filePath(QStringLiteral("logo.jpg"))) &&
                   writeJpeg(splash, out.filePath(QStringLiteral("splash.jpg")));
    written = written && out.mkpath(QStringLiteral("icons"));
    QList<QByteArray> pngs;
    for (const int size : iconSizes) {
        const QString path = out.filePath(QStringLiteral("icons/lumra-%1.png").arg(size));
        written = written && renderIcon(size).save(path, "PNG") &&
                  writeRgba(path, out.filePath(QStringLiteral("icons/lumra-%1.rgba").arg(size)));
        QFile png(path);
        written = written && png.open(QIODevice::ReadOnly);
        pngs << png.readAll();
    }
    written = written && writeIco(pngs, QList<int>(std::begin(iconSizes), std::end(iconSizes)),
                                  out.filePath(QStringLiteral("icons/lumra.ico")));
    written = written && writeText(iconSvg(), out.filePath(QStringLiteral("icons/lumra.svg")));
    if (!written) {
        std::fprintf(stderr, "cannot write the pictures into %s\n",
                     qPrintable(QDir::toNativeSeparators(out.absolutePath())));
        return 1;
    }
    return 0;
}
