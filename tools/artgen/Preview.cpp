/*
 * Builds one preview image that lays the generated pictures out as the windows would show them,
 * from a map of file name to image. composePreview paints a desktop background. It then places the
 * main window, two floating windows at normal and double size, a row of program icons and an about
 * dialog, each under its own translate. Composer wraps the painter and the map, so each layout
 * function can draw a picture by name with its colour key removed, or slice one frame out of a
 * multi-frame picture.
 */
#include "Preview.h"

#include "Canvas.h"
#include "Palette.h"
#include "Pictures.h"

namespace art {

namespace {

// The windows show their colour key as see-through; so does the preview.
QImage unkeyed(const QImage& image, const QColor& key)
{
    // Works on an ARGB32 copy. Pixels whose RGB equals the key's, whatever their alpha, become 0,
    // which is fully transparent.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xffffff) == (key.rgb() & 0xffffff))
                line[x] = 0;
    }
    return out;
}

QImage frame(const QImage& strip, int count, int index)
{
    // Frames are equal slices found by integer division. A 90-wide image with count 3 gives
    // 30-pixel frames, and index 2 starts at x 60.
    const int w = strip.width() / count;
    return strip.copy(w * index, 0, w, strip.height());
}

// Holds references to the painter and the map, so both must outlive it. The layout functions also
// reach p and pics directly.
class Composer {
public:
    Composer(QPainter& painter, const QMap<QString, QImage>& pictures) : p(painter), pics(pictures) {}

    void put(int x, int y, const QString& name, const QColor& key = kKey)
    {
        // A name missing from the map gives QMap's default value, a null image.
        p.drawImage(x, y, unkeyed(pics.value(name), key));
    }
    void putFrame(int x, int y, const QString& name, int count, int index, const QColor& key = kKey)
    {
        p.drawImage(x, y, unkeyed(frame(pics.value(name), count, index), key));
    }
    void label(const QRectF& r, const QString& text, const QColor& color, int px, bool bold,
               Qt::Alignment align = Qt::AlignCenter)
    {
        p.setFont(uiFont(px, bold));
        p.setPen(color);
        p.drawText(r, align, text);
    }
    // A black copy one pixel right and down is drawn first, then the white text; the white
    // baseline is 12 below y.
    void shadowLabel(int x, int y, const QString& text)
    {
        p.setFont(uiFont(12, false));
        p.setPen(Qt::black);
        p.drawText(QPointF(x + 1, y + 13), text);
        p.setPen(Qt::white);
        p.drawText(QPointF(x, y + 12), text);
    }

    QPainter& p;
    const QMap<QString, QImage>& pics;
};

void mainWindow(Composer& c)
{
    QPainter& p = c.p;
    c.put(0, 0, QStringLiteral("main_top.png"));
    // The side strips go below the 221-pixel header at x 0 and x 783 (792 - 9). The bottom bar
    // goes at 544, which is 221 + 323.
    c.put(0, 221, QStringLiteral("main_left.png"));
    c.put(783, 221, QStringLiteral("main_right.png"));
    c.put(0, 544, QStringLiteral("main_bottom.png"));

    // Page area with the site bar and a page of link cards.
    p.fillRect(QRect(9, 221, 774, 323), Qt::white);
    const QStringList cats = {QStringLiteral("新闻资讯"), QStringLiteral("影音视频"),
                              QStringLiteral("生活服务"), QStringLiteral("网上购物"),
                              QStringLiteral("学习教育"), QStringLiteral("科技数码")};
    for (int i = 0; i < cats.size(); ++i) {
        // Frame indices follow State order: row 0 shows Pressed, row 2 shows Hot, and the rest
        // show Normal.
        c.putFrame(9, 221 + 36 * i, QStringLiteral("main_cat_btn.png"), 3, i == 0 ? 2 : i == 2 ? 1 : 0);
        c.label(QRectF(9, 221 + 36 * i, 103, 36), cats[i], Qt::black, 12, true);
    }
    // Fills the column under the six 36-pixel rows: 323 - 216 = 107 pixels.
    p.fillRect(QRect(9, 221 + 36 * 6, 103, 323 - 36 * 6), QColor(0xe9, 0xf1, 0xf7));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            // A 5 x 5 grid of placeholder cards, 130 pixels apart across and 58 down.
            const QRectF card(124 + col * 130, 236 + row * 58, 118, 46);
            p.setPen(QColor(0xdd, 0xe7, 0xef));
            p.setBrush(QColor(0xf7, 0xfa, 0xfc));
            p.drawRoundedRect(card, 6, 6);
            p.fillRect(QRectF(card.left() + 10, card.top() + 16, 14, 14), QColor(0x9f, 0xd7, 0xe6));
            p.fillRect(QRectF(card.left() + 32, card.top() + 19, 60, 8), QColor(0xcf, 0xdc, 0xe6));
        }

    // Header contents.
    p.fillRect(QRect(place::kSearchX, place::kSearchY, 265, 25), Qt::white);
    // The engine strip is drawn without unkeyed, since its frames carry their own alpha.
    p.drawImage(place::kSearchX + 4, place::kSearchY + 4,
                frame(c.pics.value(QStringLiteral("search_engines.png")), 9, 0));
    c.label(QRectF(place::kSearchX + 26, place::kSearchY, 200, 25), QStringLiteral("天气预报"),
            QColor(0x33, 0x33, 0x33), 14, false, Qt::AlignVCenter | Qt::AlignLeft);
    // The delete badge sits 18 pixels in from the panel's right end.
    c.putFrame(place::kSearchX + 265 - 18, place::kSearchY + 6, QStringLiteral("main_closekey.png"), 3, 0);
    c.putFrame(place::kEnterX, place::kEnterY, QStringLiteral("main_enter.png"), 3, 0);
    c.label(QRectF(place::kEnterX, place::kEnterY, 70, 25), QStringLiteral("百度一下"), Qt::white, 12, true);
    c.putFrame(place::kSetX, place::kSetY, QStringLiteral("main_set.png"), 3, 1);
    c.putFrame(place::kCloseX, place::kCloseY, QStringLiteral("main_close.png"), 3, 0);

    c.put(place::kLaunchNavX, place::kLaunchY, QStringLiteral("main_launch_nav.png"));
    c.shadowLabel(place::kLaunchNavX, 162, QStringLiteral("网址导航"));
    c.put(place::kLaunchShopX, place::kLaunchY, QStringLiteral("main_launch_shop.png"));
    c.shadowLabel(place::kLaunchShopX, 162, QStringLiteral("淘宝特卖"));
    const QStringList tools = {QStringLiteral("记事本"), QStringLiteral("计算器"), QStringLiteral("万年历")};
    for (int i = 0; i < tools.size(); ++i) {
        const int x = place::kToolsX + place::kToolsStep * i;
        c.put(x, place::kToolsY, QStringLiteral("tool_tile.png"));
        p.drawImage(x + 8, place::kToolsY + 8, c.pics.value(QStringLiteral("app_icon_32.png")));
        c.shadowLabel(x, 162, tools[i]);
        if (i == 1)
            c.putFrame(x + 48, place::kToolsY, QStringLiteral("main_closekey.png"), 3, 1);
    }
    c.putFrame(place::kSmallX, place::kAddY, QStringLiteral("main_add.png"), 3, 0);
    c.putFrame(place::kSmallX, place::kDecY, QStringLiteral("main_dec.png"), 3, 1);
    c.putFrame(place::kSmallX, place::kUpY, QStringLiteral("main_arrow_up.png"), 3, 0);
    c.putFrame(place::kSmallX, place::kDownY, QStringLiteral("main_arrow_down.png"), 3, 2);

    const QStringList tabs = {QStringLiteral("网站导航"), QStringLiteral("网址收藏"),
                              QStringLiteral("时尚购物"), QStringLiteral("游戏娱乐"),
                              QStringLiteral("常用软件"), QStringLiteral("应用宝库")};
    for (int i = 0; i < tabs.size(); ++i) {
        const int x = place::kTabX + place::kTabStep * i;
        // The first tab shows Pressed with a black caption, the fourth shows Hot, and the others
        // show Normal.
        c.putFrame(x, place::kTabY, QStringLiteral("main_tab.png"), 3, i == 0 ? 2 : i == 3 ? 1 : 0);
        c.label(QRectF(x, place::kTabY, 100, 32), tabs[i], i == 0 ? Qt::black : Qt::white, 12, true);
    }
    c.label(QRectF(16, 544, 300, 29), QStringLiteral("主程序版本：V1.0.0.0"), Qt::white, 12, false,
            Qt::AlignVCenter | Qt::AlignLeft);
    c.label(QRectF(680, 544, 96, 29), QStringLiteral("在线升级"), QColor(0xff, 0xe0, 0x8a), 12, false,
            Qt::AlignVCenter | Qt::AlignRight);
}

void floatingWindow(Composer& c, bool hot)
{
    c.put(0, 0, QStringLiteral("show_bg.png"));
    // Floating buttons have two frames keyed against kOlive. hot picks frame 1 for three of them.
    c.putFrame(12, 9, QStringLiteral("show_btn_ie.png"), 2, hot ? 1 : 0, kOlive);
    c.putFrame(37, 9, QStringLiteral("show_btn_taobao.png"), 2, 0, kOlive);
    c.putFrame(63, 9, QStringLiteral("show_btn_fav.png"), 2, 0, kOlive);
    c.putFrame(12, 32, QStringLiteral("show_btn_desk.png"), 2, hot ? 1 : 0, kOlive);
    c.putFrame(39, 50, QStringLiteral("show_btn_arrow.png"), 2, hot ? 1 : 0, kOlive);
}

void dialog(Composer& c, int w, int h, const QString& title)
{
    QPainter& p = c.p;
    // The body lies between the 31-pixel title and the 40-pixel bottom, so it is h - 71 tall, with
    // black 1-pixel side lines.
    p.fillRect(QRect(0, 31, w, h - 71), QColor(233, 238, 242));
    p.fillRect(QRect(0, 31, 1, h - 71), Qt::black);
    p.fillRect(QRect(w - 1, 31, 1, h - 71), Qt::black);
    // The title and bottom backgrounds are tiled every 8 pixels across the width.
    for (int x = 0; x < w; x += 8) {
        c.put(x, 0, QStringLiteral("dlg_title_bg.png"));
        c.put(x, h - 40, QStringLiteral("dlg_bottom_bg.png"));
    }
    p.save();
    // The title art is clipped to end at w - 61, short of the close button placed at w - 59.
    p.setClipRect(0, 0, w - 61, 31);
    c.put(0, 0, QStringLiteral("dlg_title.png"));
    p.restore();
    c.put(w - 10, 0, QStringLiteral("dlg_title_right.png"));
    // The close button is keyed against white, not kKey.
    c.putFrame(w - 10 - 45 - 4, 6, QStringLiteral("dlg_close.png"), 3, 0, Qt::white);
    c.label(QRectF(36, 8, 300, 16), title, kTitleText, 12, true, Qt::AlignLeft | Qt::AlignVCenter);
    c.put(0, h - 40, QStringLiteral("dlg_bottom_left.png"));
    c.put(w - 10, h - 40, QStringLiteral("dlg_bottom_right.png"));
    // Both buttons come from the same picture: frame 0 at w - 100 and frame 1 at w - 196, 96
    // pixels apart.
    c.putFrame(w - 100, h - 40 + 8, QStringLiteral("dlg_enter.png"), 3, 0, kOlive);
    c.label(QRectF(w - 100, h - 40 + 8, 88, 24), QStringLiteral("关闭"), Qt::black, 12, false);
    c.putFrame(w - 196, h - 40 + 8, QStringLiteral("dlg_enter.png"), 3, 1, kOlive);
    c.label(QRectF(w - 196, h - 40 + 8, 88, 24), QStringLiteral("确定"), Qt::black, 12, false);
    p.drawImage(25, 46,
                c.pics.value(QStringLiteral("app_icon_48.png"))
                    .scaled(49, 41, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    c.label(QRectF(82, 44, 200, 26), QStringLiteral("Nimbo桌面"), Qt::black, 21, true, Qt::AlignLeft);
    c.label(QRectF(82, 74, 260, 16), QStringLiteral("软件版本：V1.0.0.0"), Qt::black, 12, false,
            Qt::AlignLeft);
}

}  // namespace

QImage composePreview(const QMap<QString, QImage>& pictures)
{
    // An opaque RGB32 canvas, so keyed-out pixels show the desktop gradient beneath them.
    QImage out(1280, 620, QImage::Format_RGB32);
    QPainter p;
    begin(p, out);
    // A calm desktop behind the windows.
    p.fillRect(out.rect(), vertical(out.rect(), QColor(0x5d, 0x6d, 0x7e), QColor(0x2f, 0x3b, 0x48)));
    Composer c(p, pictures);

    p.save();
    p.translate(20, 24);
    mainWindow(c);
    p.restore();

    // Two columns 130 pixels apart: i 0 at rest and i 1 hot. Each is drawn at normal size at y 24
    // and doubled at y 104.
    for (int i = 0; i < 2; ++i) {
        p.save();
        p.translate(850 + 130 * i, 24);
        floatingWindow(c, i == 1);
        p.restore();
        p.save();
        p.translate(850 + 130 * i, 104);
        p.scale(2, 2);
        floatingWindow(c, i == 1);
        p.restore();
    }
    int x = 850;
    // The icons are centred on y 260, each starting 12 pixels after the last ends: x 850, 878,
    // 912, 948, 992 and 1052.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        p.drawImage(x, 260 - size / 2, pictures.value(QStringLiteral("app_icon_%1.png").arg(size)));
        x += size + 12;
    }
    p.save();
    p.translate(850, 310);
    dialog(c, 395, 204, QStringLiteral("Nimbo桌面-关于我们"));
    p.restore();
    p.end();
    return out;
}

}  // namespace art
