// SPDX-License-Identifier: MIT
// The settings window's look: the accent palette taken from the registry
// bytes, the two theme sheets as exact text, and the window choosing its
// theme, colours and icons each time it is styled.
#include "app/App.h"
#include "app/Startup.h"
#include "core/SystemSettings.h"
#include "settings_window/AccentPalette.h"
#include "settings_window/SettingsStyle.h"
#include "settings_window/SettingsWindow.h"
#include "support/FakePlatform.h"
#include "support/TestHome.h"

#include <QtTest>

// The icons are compiled into the core library; a test links only what it
// names, so it names them.
static void initResources()
{
    // Q_INIT_RESOURCE has to be used outside any namespace, because it declares the resource's
    // init function where it stands. That is why this wrapper sits at global scope instead of in
    // the unnamed namespace below.
    Q_INIT_RESOURCE(resources);
}

using namespace tarnwick;
using tarnwick::test::FakePlatform;
using tarnwick::test::StdoutCapture;
using tarnwick::test::TestHome;

namespace {

// What the sheets are expected to read with the palette of the registry's
// default bytes, written out by hand rule by rule.
const char* const dark96 = R"css(#background, QScrollArea, QMessageBox { color: white; background-color: #212121; }
* { color: #dddddd; font-size: 8pt; }
QPushButton { width: 100px; background-color: #363636; border-radius: 6px; border: 1px solid #393939; height: 25px; border-top: 1px solid #404040; }
QPushButton:hover { background-color: #393939; border-radius: 6px; border: 1px solid #414141; height: 25px; border-top: 1px solid #454545; }
QPushButton:focus { border: 2px solid #ffffff; }
#AccentButton { background-color: rgb(130,103,176); border-color: rgb(150,125,189); border-top-color: rgb(203,183,222); color: white; }
#AccentButton:hover { background-color: rgb(150,125,189); border-color: rgb(203,183,222); border-top-color: rgb(203,183,222); color: black; }
#AccentButton:focus { border: 2px solid #ffffff; }
#title { background-color: #303030; margin: 10px; margin-bottom: 0px; padding-left: 20px; padding-top: 15px; padding-bottom: 15px; border: 1px solid #1c1c1c; border-bottom: 0px; font-size: 13pt; border-radius: 6px; }
#subtitleLabel { background-color: #303030; margin: 10px; margin-bottom: 0px; padding-left: 20px; padding-top: 15px; padding-bottom: 15px; border: 1px solid #1c1c1c; border-bottom: 0px; font-size: 13pt; border-top-left-radius: 6px; border-top-right-radius: 6px; }
#StLbl { padding: 0px; background-color: #303030; margin: 0px; border: none; font-size: 11px; }
#stBtn { background-color: #303030; margin: 10px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #1c1c1c; border-bottom: 0px; border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }
#stChkBg { padding: 15px; padding-left: 45px; background-color: #303030; margin: 10px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #1c1c1c; border-bottom: 0px; }
#stChk::indicator { height: 20px; width: 20px; }
#stChk::indicator:unchecked { background-color: #252525; border: 1px solid #797979; border-radius: 6px; }
#stChk::indicator:unchecked:hover { background-color: #2a2a2a; border: 1px solid #797979; border-radius: 6px; }
#stChk::indicator:checked { border: 1px solid #444444; background-color: rgb(203,183,222); border-radius: 6px; image: url(":/resources/tick_white.png"); }
#stChk::indicator:checked:hover { border: 1px solid #444444; background-color: rgb(150,125,189); border-radius: 6px; image: url(":/resources/tick_white.png"); }
#stChk::indicator:unchecked:focus, #stChk::indicator:unchecked:hover:focus, #stChk::indicator:checked:focus, #stChk::indicator:checked:hover:focus { border: 2px solid #ffffff; }
#stCmbbx { width: 100px; background-color: #363636; border-radius: 6px; border: 1px solid #393939; height: 25px; padding-left: 10px; border-top: 1px solid #404040; }
#stCmbbx:hover { background-color: #393939; border-radius: 6px; border: 1px solid #414141; height: 25px; padding-left: 10px; border-top: 1px solid #454545; }
#stCmbbx:focus { border: 2px solid #ffffff; }
#stSpin { background-color: #363636; border-radius: 6px; border: 1px solid #393939; height: 25px; padding-left: 10px; border-top: 1px solid #404040; }
#stSpin:focus { border: 2px solid #ffffff; }
#stCmbbx::drop-down { subcontrol-origin: padding; subcontrol-position: top right; padding: 5px; border-radius: 6px; border: none; width: 30px; }
#stCmbbx::down-arrow { image: url(":/resources/down-arrow_white.png"); height: 8px; width: 8px; }
#stCmbbx QAbstractItemView { border: 1px solid #1c1c1c; padding: 4px; outline: 0px; padding-right: 0px; background-color: #303030; border-radius: 8px; }
#stCmbbx QAbstractItemView::item { height: 30px; border: none; padding-left: 10px; border-radius: 4px; }
#stCmbbx QAbstractItemView::item:selected { background-color: #4c4c4c; height: 30px; outline: none; border: none; padding-left: 10px; border-radius: 4px; }
QScrollBar:vertical { background: #303030; margin: 4px; width: 20px; border: none; border-radius: 5px; }
QScrollBar::handle:vertical { margin: 3px; border-radius: 3px; background: #505050; }
QScrollBar::handle:vertical:hover { margin: 3px; border-radius: 3px; background: #808080; }
QScrollBar::add-line:vertical { height: 0; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { height: 0; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)css";

// Raised edges are drawn with border-bottom here, where the dark sheet uses border-top. The accent
// button takes entries 3, 4 and 5 of the palette, counted from zero: 130,103,176 fills it,
// 103,78,151 borders it and 72,52,115 is the lower edge. A ticked box uses entry 4 and moves to
// entry 3 on hover, while the dark sheet uses entries 1 and 2.
const char* const light96 = R"css(#background { color: white; }
* { background-color: #eeeeee; color: #000000; font-size: 8pt; }
QPushButton { width: 100px; background-color: #ffffff; border-radius: 6px; border: 1px solid #dddddd; height: 25px; border-bottom: 1px solid #cccccc; }
QPushButton:hover { background-color: #f6f6f6; border-radius: 6px; border: 1px solid #dddddd; height: 25px; border-bottom: 1px solid #cccccc; }
QPushButton:focus { border: 2px solid #000000; }
#AccentButton { background-color: rgb(130,103,176); border-color: rgb(103,78,151); border-bottom-color: rgb(72,52,115); color: white; }
#AccentButton:hover { background-color: rgb(150,125,189); border-color: rgb(130,103,176); color: black; border-bottom-color: rgb(130,103,176); }
#AccentButton:focus { border: 2px solid #000000; }
#title { background-color: #ffffff; margin: 10px; margin-bottom: 0px; padding-left: 20px; padding-top: 15px; padding-bottom: 15px; border: 1px solid #dddddd; border-bottom: 1px; font-size: 13pt; border-radius: 6px; }
#subtitleLabel { background-color: #ffffff; margin: 10px; margin-bottom: 0px; padding-left: 20px; padding-top: 15px; padding-bottom: 15px; border: 1px solid #dddddd; border-bottom: 0px; font-size: 13pt; border-top-left-radius: 6px; border-top-right-radius: 6px; }
#StLbl { padding: 0px; background-color: #ffffff; margin: 0px; border: none; font-size: 11px; }
#stBtn { background-color: #ffffff; margin: 10px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #dddddd; border-bottom: 0px; border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }
#stChkBg { padding: 15px; padding-left: 45px; background-color: #ffffff; margin: 10px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #dddddd; border-bottom: 0px; }
#stChk::indicator { height: 20px; width: 20px; }
#stChk::indicator:unchecked { background-color: #ffffff; border: 1px solid #949494; border-radius: 6px; }
#stChk::indicator:unchecked:hover { background-color: #eeeeee; border: 1px solid #949494; border-radius: 6px; }
#stChk::indicator:checked { border: 0px solid #bbbbbb; background-color: rgb(103,78,151); border-radius: 5px; image: url(":/resources/tick_black.png"); }
#stChk::indicator:checked:hover { border: 0px solid #bbbbbb; background-color: rgb(130,103,176); border-radius: 5px; image: url(":/resources/tick_black.png"); }
#stChk::indicator:unchecked:focus, #stChk::indicator:unchecked:hover:focus, #stChk::indicator:checked:focus, #stChk::indicator:checked:hover:focus { border: 2px solid #000000; }
#stCmbbx { width: 100px; background-color: #ffffff; border-radius: 6px; border: 1px solid #dddddd; height: 25px; padding-left: 10px; border-bottom: 1px solid #cccccc; }
#stCmbbx:hover { background-color: #f6f6f6; border-radius: 6px; border: 1px solid #dddddd; height: 25px; padding-left: 10px; border-bottom: 1px solid #cccccc; }
#stCmbbx:focus { border: 2px solid #000000; }
#stSpin { background-color: #ffffff; border-radius: 6px; border: 1px solid #dddddd; height: 25px; padding-left: 10px; border-bottom: 1px solid #cccccc; }
#stSpin:focus { border: 2px solid #000000; }
#stCmbbx::drop-down { subcontrol-origin: padding; subcontrol-position: top right; padding: 5px; border-radius: 6px; border: none; width: 30px; }
#stCmbbx::down-arrow { image: url(":/resources/down-arrow_black.png"); height: 8px; width: 8px; }
#stCmbbx QAbstractItemView { border: 1px solid #dddddd; padding: 4px; outline: 0px; background-color: #ffffff; border-radius: 8px; }
#stCmbbx QAbstractItemView::item { height: 30px; border: none; padding-left: 10px; border-radius: 4px; }
#stCmbbx QAbstractItemView::item:selected { background-color: #eeeeee; height: 30px; outline: none; color: black; border: none; padding-left: 10px; border-radius: 4px; }
QScrollBar:vertical { background: #ffffff; margin: 4px; width: 20px; border: none; border-radius: 5px; }
QScrollBar::handle:vertical { margin: 3px; border-radius: 3px; background: #dddddd; }
QScrollBar::handle:vertical:hover { margin: 3px; border-radius: 3px; background: #bbbbbb; }
QScrollBar::add-line:vertical { height: 0; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { height: 0; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)css";

// Scaled lengths are multiplied by 1.5 and cut to whole pixels: 25 becomes 37, 15 becomes 22, 45
// becomes 67, 11 becomes 16 and 3 becomes 4. The button width of 100px and the font sizes in pt
// stay as they are at 96 DPI. A 1px border reads the same whether scaled or not, since 1.5 is cut
// to 1, but the 2px focus border grows to 3px.
const char* const dark144 = R"css(#background, QScrollArea, QMessageBox { color: white; background-color: #212121; }
* { color: #dddddd; font-size: 8pt; }
QPushButton { width: 100px; background-color: #363636; border-radius: 9px; border: 1px solid #393939; height: 37px; border-top: 1px solid #404040; }
QPushButton:hover { background-color: #393939; border-radius: 9px; border: 1px solid #414141; height: 37px; border-top: 1px solid #454545; }
QPushButton:focus { border: 3px solid #ffffff; }
#AccentButton { background-color: rgb(130,103,176); border-color: rgb(150,125,189); border-top-color: rgb(203,183,222); color: white; }
#AccentButton:hover { background-color: rgb(150,125,189); border-color: rgb(203,183,222); border-top-color: rgb(203,183,222); color: black; }
#AccentButton:focus { border: 3px solid #ffffff; }
#title { background-color: #303030; margin: 15px; margin-bottom: 0px; padding-left: 30px; padding-top: 22px; padding-bottom: 22px; border: 1px solid #1c1c1c; border-bottom: 0px; font-size: 13pt; border-radius: 9px; }
#subtitleLabel { background-color: #303030; margin: 15px; margin-bottom: 0px; padding-left: 30px; padding-top: 22px; padding-bottom: 22px; border: 1px solid #1c1c1c; border-bottom: 0px; font-size: 13pt; border-top-left-radius: 9px; border-top-right-radius: 9px; }
#StLbl { padding: 0px; background-color: #303030; margin: 0px; border: none; font-size: 16px; }
#stBtn { background-color: #303030; margin: 15px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #1c1c1c; border-bottom: 0px; border-bottom-left-radius: 9px; border-bottom-right-radius: 9px; }
#stChkBg { padding: 22px; padding-left: 67px; background-color: #303030; margin: 15px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #1c1c1c; border-bottom: 0px; }
#stChk::indicator { height: 30px; width: 30px; }
#stChk::indicator:unchecked { background-color: #252525; border: 1px solid #797979; border-radius: 9px; }
#stChk::indicator:unchecked:hover { background-color: #2a2a2a; border: 1px solid #797979; border-radius: 9px; }
#stChk::indicator:checked { border: 1px solid #444444; background-color: rgb(203,183,222); border-radius: 9px; image: url(":/resources/tick_white.png"); }
#stChk::indicator:checked:hover { border: 1px solid #444444; background-color: rgb(150,125,189); border-radius: 9px; image: url(":/resources/tick_white.png"); }
#stChk::indicator:unchecked:focus, #stChk::indicator:unchecked:hover:focus, #stChk::indicator:checked:focus, #stChk::indicator:checked:hover:focus { border: 3px solid #ffffff; }
#stCmbbx { width: 100px; background-color: #363636; border-radius: 9px; border: 1px solid #393939; height: 37px; padding-left: 15px; border-top: 1px solid #404040; }
#stCmbbx:hover { background-color: #393939; border-radius: 9px; border: 1px solid #414141; height: 37px; padding-left: 15px; border-top: 1px solid #454545; }
#stCmbbx:focus { border: 3px solid #ffffff; }
#stSpin { background-color: #363636; border-radius: 9px; border: 1px solid #393939; height: 37px; padding-left: 15px; border-top: 1px solid #404040; }
#stSpin:focus { border: 3px solid #ffffff; }
#stCmbbx::drop-down { subcontrol-origin: padding; subcontrol-position: top right; padding: 7px; border-radius: 9px; border: none; width: 45px; }
#stCmbbx::down-arrow { image: url(":/resources/down-arrow_white.png"); height: 12px; width: 12px; }
#stCmbbx QAbstractItemView { border: 1px solid #1c1c1c; padding: 6px; outline: 0px; padding-right: 0px; background-color: #303030; border-radius: 12px; }
#stCmbbx QAbstractItemView::item { height: 45px; border: none; padding-left: 15px; border-radius: 6px; }
#stCmbbx QAbstractItemView::item:selected { background-color: #4c4c4c; height: 45px; outline: none; border: none; padding-left: 15px; border-radius: 6px; }
QScrollBar:vertical { background: #303030; margin: 6px; width: 30px; border: none; border-radius: 7px; }
QScrollBar::handle:vertical { margin: 4px; border-radius: 4px; background: #505050; }
QScrollBar::handle:vertical:hover { margin: 4px; border-radius: 4px; background: #808080; }
QScrollBar::add-line:vertical { height: 0; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { height: 0; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)css";

// Colours and rule order are those of the light sheet at 96 DPI; only scaled lengths differ. The
// ticked box has its own radius, 5px there and 7px here, while the unticked one goes from 6px to
// 9px, so the two must not be merged.
const char* const light144 = R"css(#background { color: white; }
* { background-color: #eeeeee; color: #000000; font-size: 8pt; }
QPushButton { width: 100px; background-color: #ffffff; border-radius: 9px; border: 1px solid #dddddd; height: 37px; border-bottom: 1px solid #cccccc; }
QPushButton:hover { background-color: #f6f6f6; border-radius: 9px; border: 1px solid #dddddd; height: 37px; border-bottom: 1px solid #cccccc; }
QPushButton:focus { border: 3px solid #000000; }
#AccentButton { background-color: rgb(130,103,176); border-color: rgb(103,78,151); border-bottom-color: rgb(72,52,115); color: white; }
#AccentButton:hover { background-color: rgb(150,125,189); border-color: rgb(130,103,176); color: black; border-bottom-color: rgb(130,103,176); }
#AccentButton:focus { border: 3px solid #000000; }
#title { background-color: #ffffff; margin: 15px; margin-bottom: 0px; padding-left: 30px; padding-top: 22px; padding-bottom: 22px; border: 1px solid #dddddd; border-bottom: 1px; font-size: 13pt; border-radius: 9px; }
#subtitleLabel { background-color: #ffffff; margin: 15px; margin-bottom: 0px; padding-left: 30px; padding-top: 22px; padding-bottom: 22px; border: 1px solid #dddddd; border-bottom: 0px; font-size: 13pt; border-top-left-radius: 9px; border-top-right-radius: 9px; }
#StLbl { padding: 0px; background-color: #ffffff; margin: 0px; border: none; font-size: 16px; }
#stBtn { background-color: #ffffff; margin: 15px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #dddddd; border-bottom: 0px; border-bottom-left-radius: 9px; border-bottom-right-radius: 9px; }
#stChkBg { padding: 22px; padding-left: 67px; background-color: #ffffff; margin: 15px; margin-bottom: 0px; margin-top: 0px; border: 1px solid #dddddd; border-bottom: 0px; }
#stChk::indicator { height: 30px; width: 30px; }
#stChk::indicator:unchecked { background-color: #ffffff; border: 1px solid #949494; border-radius: 9px; }
#stChk::indicator:unchecked:hover { background-color: #eeeeee; border: 1px solid #949494; border-radius: 9px; }
#stChk::indicator:checked { border: 0px solid #bbbbbb; background-color: rgb(103,78,151); border-radius: 7px; image: url(":/resources/tick_black.png"); }
#stChk::indicator:checked:hover { border: 0px solid #bbbbbb; background-color: rgb(130,103,176); border-radius: 7px; image: url(":/resources/tick_black.png"); }
#stChk::indicator:unchecked:focus, #stChk::indicator:unchecked:hover:focus, #stChk::indicator:checked:focus, #stChk::indicator:checked:hover:focus { border: 3px solid #000000; }
#stCmbbx { width: 100px; background-color: #ffffff; border-radius: 9px; border: 1px solid #dddddd; height: 37px; padding-left: 15px; border-bottom: 1px solid #cccccc; }
#stCmbbx:hover { background-color: #f6f6f6; border-radius: 9px; border: 1px solid #dddddd; height: 37px; padding-left: 15px; border-bottom: 1px solid #cccccc; }
#stCmbbx:focus { border: 3px solid #000000; }
#stSpin { background-color: #ffffff; border-radius: 9px; border: 1px solid #dddddd; height: 37px; padding-left: 15px; border-bottom: 1px solid #cccccc; }
#stSpin:focus { border: 3px solid #000000; }
#stCmbbx::drop-down { subcontrol-origin: padding; subcontrol-position: top right; padding: 7px; border-radius: 9px; border: none; width: 45px; }
#stCmbbx::down-arrow { image: url(":/resources/down-arrow_black.png"); height: 12px; width: 12px; }
#stCmbbx QAbstractItemView { border: 1px solid #dddddd; padding: 6px; outline: 0px; background-color: #ffffff; border-radius: 12px; }
#stCmbbx QAbstractItemView::item { height: 45px; border: none; padding-left: 15px; border-radius: 6px; }
#stCmbbx QAbstractItemView::item:selected { background-color: #eeeeee; height: 45px; outline: none; color: black; border: none; padding-left: 15px; border-radius: 6px; }
QScrollBar:vertical { background: #ffffff; margin: 6px; width: 30px; border: none; border-radius: 7px; }
QScrollBar::handle:vertical { margin: 4px; border-radius: 4px; background: #dddddd; }
QScrollBar::handle:vertical:hover { margin: 4px; border-radius: 4px; background: #bbbbbb; }
QScrollBar::add-line:vertical { height: 0; subcontrol-position: bottom; subcontrol-origin: margin; }
QScrollBar::sub-line:vertical { height: 0; subcontrol-position: top; subcontrol-origin: margin; }
QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { background: none; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)css";

// Taking ints lets callers write values above 127, such as 215, without a narrowing error; the
// cast keeps the low eight bits. Appending one byte at a time also keeps zeros inside the array,
// which a C string would end at, and the palette cases depend on those zeros.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Eight colours, each three non-zero bytes followed by `separator`.
QByteArray eightColours(int separator)
{
    QByteArray b;
    // For i from 1 to 8 the three bytes lie in 1 to 8, 10 to 80 and 201 to 208, so none is zero
    // and only the separator can split the value. With separator 0, i = 2 gives 2, 20, 202, 0. The
    // whole array is 32 bytes long.
    for (int i = 1; i <= 8; ++i)
        b += bytes({i, 10 * i, 200 + i, separator});
    return b;
}

// Gives the text expected for entry i of eightColours: colour(3) is "3,30,203". Both use the same
// three formulas, i, 10 * i and 200 + i, so a change to one needs the same change in the other.
QString colour(int i)
{
    return QStringLiteral("%1,%2,%3").arg(i).arg(10 * i).arg(200 + i);
}

// A slot keeps its entry from this list when the registry value gives it no usable colour. The
// palette cases start from a copy and overwrite just the slots they expect to be filled.
const QStringList defaults{"215,226,228", "160,174,183", "101,116,134", "81,92,107",
                           "69,78,94",    "41,47,64",    "15,18,36",    "239,105,80"};

// Serves two tests: it is the result expected from the default registry bytes, and it is the
// accent list handed to the sheet builders. The rgb() values in the four expected sheets are
// copies of these entries, so changing one here means changing the sheets too.
const QStringList registryDefault{"233,216,241", "203,183,222", "150,125,189", "130,103,176",
                                  "103,78,151",  "72,52,115",   "35,19,75",    "136,23,152"};

// QIcon has no comparison by content, so icons are drawn at one fixed size and compared as images,
// pixel by pixel. Both sides of a comparison must go through here to get the same size.
QImage pictureOf(const QIcon& icon)
{
    return icon.pixmap(QSize(16, 16)).toImage();
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data fills the table for the
// test of the same name, which then runs once per row. The palette test checks the parser alone,
// the sheets test checks the builders with a hand-made input, and the last test checks the window
// that brings theme, accent and icons together.
class SettingsStyleTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the icon files are registered by the time
    // the window test opens paths under ":/resources".
    void initTestCase() { initResources(); }

    // The rows describe a value cut at its zero bytes, where the position of a piece decides which
    // of the eight slots it fills. A piece that is not a colour leaves its slot at the default and
    // prints "NullColor"; nullColors is how many such lines a row expects.
    void palette_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("colours");
        QTest::addColumn<int>("nullColors");

        // The size is passed along because the bytes contain zeros; without it QByteArray would
        // stop at the first one. The zero after the eighth colour leaves an empty ninth piece,
        // which accounts for the single NullColor.
        const RegistryBytes d = windowsDefaultAccentPalette();
        QTest::newRow("registry default: eight colours, empty last piece")
            << QByteArray(reinterpret_cast<const char*>(d.data()), int(d.size())) << registryDefault << 1;

        // The value now begins 0, 120, 215, 0, 2, 20, 202, 0. Cutting at the zeros gives an empty
        // piece, then the two bytes 120 and 215, then colour 2 as the third piece.
        QByteArray leadingZero = eightColours(0);
        leadingZero.replace(0, 3, bytes({0, 120, 215}));
        QStringList shifted = defaults;
        // Slots 0 and 1 keep their defaults because their pieces are too short. Colour 2 lands in
        // slot 2 and so on up to colour 7 in slot 7; colour 8 is the ninth piece and has no slot.
        // The three NullColor lines come from the two short pieces and the empty one at the end.
        for (int pos = 2; pos < 8; ++pos)
            shifted[pos] = colour(pos);
        QTest::newRow("first colour 0,120,215: two short pieces, the eighth colour dropped")
            << leadingZero << shifted << 3;

        // With 255 as separator nothing is cut and the value is a single piece of 32 bytes. Its
        // first three bytes would make a colour, yet slot 0 is expected to keep its default, so a
        // piece that is too long is refused like one that is too short.
        QTest::newRow("no zero byte at all: one long piece") << eightColours(255) << defaults << 1;
        // Cutting an empty value still yields one empty piece, hence one NullColor and not zero.
        QTest::newRow("empty value") << QByteArray() << defaults << 1;

        QStringList firstEight;
        for (int i = 1; i <= 8; ++i)
            firstEight << colour(i);
        // The ninth colour is a complete piece with no slot left, so it prints nothing. The one
        // NullColor comes from the empty piece after the final zero, which is reported even though
        // it lies beyond the eight slots.
        QTest::newRow("nine colours: the ninth dropped without a word")
            << eightColours(0) + bytes({9, 90, 209, 0}) << firstEight << 1;

        // The pieces are 1,10,201, then an empty one, then 2,20,202, then an empty one at the end.
        // An empty piece uses up its position, so the second colour goes to slot 2 and slot 1
        // keeps its default. The two empty pieces give the two NullColor lines.
        QStringList gap = defaults;
        gap[0] = colour(1);
        gap[2] = colour(2);
        QTest::newRow("two zero bytes in a row: an empty piece between")
            << bytes({1, 10, 201, 0, 0, 2, 20, 202, 0}) << gap << 2;
    }
    void palette()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, colours);
        QFETCH(int, nullColors);
        // The capture has to exist before the parser is called, since the checks below read what
        // that call prints.
        StdoutCapture out;
        QCOMPARE(accentPaletteFrom(value), colours);
        const QStringList lines = out.lines();
        QCOMPARE(lines.count(QStringLiteral("NullColor")), nullColors);
        // Besides the NullColor lines exactly one more line is allowed, so any extra output fails
        // here. A failed QCOMPARE leaves the function, which means the list is known not to be
        // empty when last() is called below.
        QCOMPARE(lines.size(), nullColors + 1);
        // The finished palette is printed last, after the NullColor lines, as the eight colours
        // joined by single spaces.
        QCOMPARE(lines.last(), colours.join(QLatin1Char(' ')));
    }

    // Both themes are tested at 96 DPI, where lengths stay as written, and at 144 DPI, where odd
    // lengths do not scale to whole pixels and the rounding shows.
    void sheets_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dark at 96 DPI") << true << 96 << QString::fromUtf8(dark96);
        QTest::newRow("light at 96 DPI") << false << 96 << QString::fromUtf8(light96);
        QTest::newRow("dark at 144 DPI") << true << 144 << QString::fromUtf8(dark144);
        QTest::newRow("light at 144 DPI") << false << 144 << QString::fromUtf8(light144);
    }
    void sheets()
    {
        QFETCH(bool, dark);
        QFETCH(int, dpi);
        QFETCH(QString, expected);
        SheetInput in;
        // Multiplying before dividing matters in whole numbers: 25 * 144 / 96 is 3600 / 96, cut to
        // 37. Dividing first would turn 144 / 96 into 1 and leave every length unscaled at 144
        // DPI.
        in.px = [dpi](int n) { return n * dpi / 96; };
        in.accent = registryDefault;
        // The icon name states the colour of the picture, not of the theme: the dark sheet takes
        // the white tick and the light sheet the black one. The same holds for the arrow.
        in.tickIcon =
            dark ? QStringLiteral(":/resources/tick_white.png") : QStringLiteral(":/resources/tick_black.png");
        in.downArrowIcon = dark ? QStringLiteral(":/resources/down-arrow_white.png")
                                : QStringLiteral(":/resources/down-arrow_black.png");
        const QString sheet = dark ? darkSheet(in) : lightSheet(in);
        // Line by line first, so a failure names the rule that differs.
        const QStringList got = sheet.split(QLatin1Char('\n'));
        const QStringList want = expected.split(QLatin1Char('\n'));
        // The shorter list sets the limit, so neither index runs past its end when the sheets
        // differ in length. The first differing line ends the test.
        for (int i = 0; i < qMin(got.size(), want.size()); ++i)
            QCOMPARE(got[i], want[i]);
        // The loop stops at the shorter sheet and cannot notice rules missing from the end or
        // added there. Comparing the full text covers that.
        QCOMPARE(sheet, expected);
    }

    // The window reads the theme and the accent at construction and again
    // at every show, and takes its icons from the matching folder.
    void windowFollowsTheSystem_data()
    {
        // An invalid QVariant stands for a registry value that is not there, which a plain number
        // could not express. The iconMode column holds the expected icon suffix, "white" for the
        // dark theme and "black" for the light one.
        QTest::addColumn<QVariant>("appsUseLightTheme");
        QTest::addColumn<QString>("iconMode");
        QTest::newRow("value missing: light") << QVariant() << "black";
        QTest::newRow("light") << QVariant(1) << "black";
        QTest::newRow("dark") << QVariant(0) << "white";
        // Only 0 selects the dark theme. This row guards against a test for equality with 1, which
        // would treat 2 as dark.
        QTest::newRow("any other number: light") << QVariant(2) << "black";
    }
    void windowFollowsTheSystem()
    {
        QFETCH(QVariant, appsUseLightTheme);
        QFETCH(QString, iconMode);
        // The home, the platform and the app are declared before the window, so they are destroyed
        // after it, in reverse order. The app is built from the first two and the window from the
        // app, so this order has to stay.
        TestHome home;
        FakePlatform platform;
        App app(platform, home.path());
        // Set before the window is built, because the icon paths expected below all start with
        // this folder.
        app.resourceFolder = QStringLiteral(":/resources");
        const std::string personalize = reg::personalize.toStdString();
        // Built in the opposite theme; the show must switch.
        platform.setValue(personalize, "AppsUseLightTheme", std::uint64_t(iconMode == "white" ? 1 : 0));
        SettingsWindow window(settingsWindowUsesOf(app));
        // Shows that the constructor read the registry value, and that the window really starts in
        // the other theme. Without this check, a window that took the right theme at the start and
        // ignored the show would pass as well.
        QCOMPARE(window.iconMode, iconMode == "white" ? QString("black") : QString("white"));

        // The value written before construction is still in place, so the row for a missing value
        // has to remove it. Setting the whole key to an empty list does that; skipping the write
        // would leave the opposite theme in force.
        if (appsUseLightTheme.isValid())
            platform.setValue(personalize, "AppsUseLightTheme", std::uint64_t(appsUseLightTheme.toInt()));
        else
            platform.setValues(personalize, {});
        // Six colours without a zero at the end, so slots 0 to 5 are filled and slots 6 and 7 are
        // left at their defaults. Counting from zero, entry n holds 3n+1, 3n+2 and 3n+3, which
        // makes an rgb() value easy to trace: rgb(10,11,12) is entry 3.
        const QByteArray palette =
            bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18});
        // Written only after the window exists, so finding these colours in the sheet proves that
        // the accent is read again at the show and not kept from construction.
        platform.setValue(reg::accent.toStdString(), "AccentPalette", RegistryBytes(palette.begin(), palette.end()));
        // The show is what triggers the new styling. Both registry values must be in place before
        // it, and everything checked below must be read after it.
        window.show();
        QCOMPARE(window.iconMode, iconMode);

        const bool dark = iconMode == "white";
        const QString sheet = window.styleSheet();
        // The opening rule tells the sheets apart: the dark one names three selectors, the light
        // one only #background. Comparing with dark checks both directions, so a light window must
        // not carry the dark opening.
        QCOMPARE(sheet.startsWith("#background, QScrollArea, QMessageBox {"), dark);
        const QString tick = dark ? "tick_white.png" : "tick_black.png";
        QVERIFY(sheet.contains("image: url(\":/resources/" + tick + "\")"));
        QVERIFY(sheet.contains("image: url(\":/resources/down-arrow_" + iconMode + ".png\")"));
        // A[1] and A[2] stand in the dark accent button rule; A[3] to A[5]
        // in the light one.
        QVERIFY(sheet.contains(dark ? "#AccentButton { background-color: rgb(10,11,12); border-color: rgb(7,8,9); "
                                      "border-top-color: rgb(4,5,6); color: white; }"
                                    : "#AccentButton { background-color: rgb(10,11,12); border-color: rgb(13,14,15); "
                                      "border-bottom-color: rgb(16,17,18); color: white; }"));
        // The sheet's lengths follow the screen (100 DPI offscreen): P(25) is 26.
        QVERIFY(sheet.contains("height: 26px"));

        // Builds the path of an icon for the current row: file("clock") gives
        // ":/resources/clock_white.png" when the theme is dark and ":/resources/clock_black.png"
        // when it is light.
        const auto file = [&](const char* name) { return ":/resources/" + QString(name) + "_" + iconMode + ".png"; };
        // A path that does not exist gives an empty picture. Since the launch icon is compared
        // with buttons below, two empty pictures would count as equal, so the file is first shown
        // to be there.
        QVERIFY(QFile::exists(file("launch")));
        const QList<std::pair<IconLabel*, const char*>> titles{{window.generalSettingsTitle, "settings"},
                                                               {window.clockSettingsTitle, "clock"},
                                                               {window.dateTimeTitle, "datetime"},
                                                               {window.languageSettingsTitle, "lang"},
                                                               {window.aboutTitle, "about"}};
        // The titles show their icon as a label's pixmap and not as a button icon, so the expected
        // file is drawn at 24 by 24 here instead of going through pictureOf. Qt::ReturnByValue
        // picks the overload that returns a pixmap and not a pointer.
        for (const auto& [title, name] : titles)
            QCOMPARE(title->image->pixmap(Qt::ReturnByValue).toImage(),
                     QIcon(file(name)).pixmap(QSize(24, 24)).toImage());
        // Drawn once, since all the rows in the following loop must carry this same picture.
        const QImage launch = pictureOf(QIcon(file("launch")));
        for (SettingsButton* row :
             {window.startupButton, window.RegionButton, window.openTranslateButton, window.WebPageButton,
              window.IssueButton, window.donationButton, window.iconCreditsButton})
            QCOMPARE(pictureOf(row->button->icon()), launch);
        QCOMPARE(pictureOf(window.closeButton->button->icon()), pictureOf(QIcon(file("close"))));
        // These two buttons must have no icon at all, in either theme. A null icon is tested
        // directly, as there is no file to compare it with.
        QVERIFY(window.updateButton->button->icon().isNull());
        QVERIFY(window.PackInfoButton->button->icon().isNull());
    }
};

// Supplies main() with the application object that widgets, icons and pixmaps need. The .moc file
// is included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(SettingsStyleTest)
#include "tst_settings_style.moc"
