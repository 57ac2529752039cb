// SPDX-License-Identifier: MIT
// Vietnamese texts. The two rows new in 2.4 have no Vietnamese text yet and
// show in English.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", ""},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Cài đặt Tarnwick"},
    {"Reload Clocks", "Tải lại đồng hồ"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Khởi động lại Tarnwick"},
    {"Hide Tarnwick", "Ẩn Tarnwick"},
    {"Quit Tarnwick", "Thoát Tarnwick"},
    {"General Settings:", "Cài đặt chung:"},
    {"Automatically check for updates", "Tự động kiểm tra bản cập nhật"},
    {"Automatically install available updates", "Tự động cài đặt các bản cập nhật có sẵn"},
    {"Enable really silent updates", "Bật cập nhật hoàn toàn im lặng"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Bỏ qua kiểm tra tính xác thực của nhà cung cấp bản cập nhật (KHÔNG KHUYẾN NGHỊ, BẠN TỰ CHỊU RỦI RO)"},
    {"Show Tarnwick on system tray", "Hiển thị Tarnwick trên khay hệ thống"},
    {"Alternative clock alignment (may not work)", "Căn chỉnh đồng hồ theo cách khác (có thể không hoạt động)"},
    {"Change startup behaviour", "Thay đổi hành vi khi khởi động"},
    {"Change", "Thay đổi"},
    {"<b>Update to the lastest version!</b>", "<b>Cập nhật lên phiên bản mới nhất!</b>"},
    {"Install update", "Cài đặt bản cập nhật"},
    {"Clock Settings:", "Cài đặt đồng hồ:"},
    {"Hide the clock in fullscreen mode", "Ẩn đồng hồ ở chế độ toàn màn hình"},
    {"Hide the clock when RDP client is active", "Ẩn đồng hồ khi máy khách RDP đang hoạt động"},
    {"Force the clock to be at the bottom of the screen", "Buộc đồng hồ nằm ở cuối màn hình"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Hiển thị đồng hồ khi thanh tác vụ được đặt ở chế độ tự động ẩn"},
    {"Fix the hyphen/dash showing over the month", "Sửa dấu gạch nối/gạch ngang hiển thị phía trên tháng"},
    {"Force the clock to have white text", "Buộc đồng hồ dùng chữ màu trắng"},
    {"Show the clock at the left of the screen", "Hiển thị đồng hồ ở bên trái màn hình"},
    {"Date & Time Settings:", "Cài đặt ngày & giờ:"},
    {"Show seconds on the clock", "Hiển thị giây trên đồng hồ"},
    {"Show date on the clock", "Hiển thị ngày trên đồng hồ"},
    {"Show time on the clock", "Hiển thị giờ trên đồng hồ"},
    {"Change date and time format (Regional settings)", "Thay đổi định dạng ngày và giờ (Cài đặt vùng)"},
    {"Regional settings", "Cài đặt vùng"},
    {"About the language pack:", "Giới thiệu về gói ngôn ngữ:"},
    {"Translated to English by Pemberlow", "Được dịch sang tiếng Việt bởi những người đóng góp cho Tarnwick"},
    {"Translate Tarnwick to your language", "Dịch Tarnwick sang ngôn ngữ của bạn"},
    {"Get started", "Bắt đầu"},
    {"About Tarnwick version {0}:", "Về Tarnwick phiên bản {}:"},
    {"View Tarnwick's homepage", "Xem trang chủ của Tarnwick"},
    {"Open", "Mở"},
    {"Report an issue/request a feature", "Báo cáo sự cố/yêu cầu tính năng"},
    {"Report", "Báo cáo"},
    {"Support the dev: Give me a coffee☕", "Ủng hộ nhà phát triển: Mời tôi một ly cà phê☕"},
    {"Open page", "Mở trang"},
    {"Icons by Icons8", "Biểu tượng từ Icons8"},
    {"Webpage", "Trang web"},
    {"Close settings", "Đóng cài đặt"},
    {"Close", "Đóng"},
};

}  // namespace

// Returns the Vietnamese texts as a Catalogue that is assembled once from two tables and then kept
// for the life of the program. Data flows one way: from the rows, through buildCatalogue, into the
// static object, and out to callers by const reference. The tables themselves are const, so
// nothing here can change a text while the program runs. A text new to the program needs a row
// with its English key in one of the tables; an empty Vietnamese string in it records that the
// translation is still open.
const Catalogue& lang_vi()
{
    // The initialiser runs on the first call and is skipped on later ones, so editing the tables
    // has no effect on a catalogue that a running program has already built. Concurrent first
    // calls are serialised by the language. An exception thrown while building passes to the
    // caller, and the static stays uninitialised, so the next call makes a fresh attempt.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Returning by reference is valid only because the object is static. Code that runs in
    // destructors of other static objects should not rely on it, as the catalogue may already be
    // gone by then.
    return catalogue;
}

}  // namespace tarnwick
