<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Cài đặt Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Tải lại đồng hồ</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Khởi động lại Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Ẩn Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Thoát Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Cài đặt chung:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Tự động kiểm tra bản cập nhật</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Tự động cài đặt các bản cập nhật có sẵn</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Bật cập nhật hoàn toàn im lặng</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Bỏ qua kiểm tra tính xác thực của nhà cung cấp bản cập nhật (KHÔNG KHUYẾN NGHỊ, BẠN TỰ CHỊU RỦI RO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Hiển thị Tarnwick trên khay hệ thống</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Căn chỉnh đồng hồ theo cách khác (có thể không hoạt động)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Thay đổi hành vi khi khởi động</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Thay đổi</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Cập nhật lên phiên bản mới nhất!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Cài đặt bản cập nhật</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Cài đặt đồng hồ:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Ẩn đồng hồ ở chế độ toàn màn hình</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Ẩn đồng hồ khi máy khách RDP đang hoạt động</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Buộc đồng hồ nằm ở cuối màn hình</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Hiển thị đồng hồ khi thanh tác vụ được đặt ở chế độ tự động ẩn</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Sửa dấu gạch nối/gạch ngang hiển thị phía trên tháng</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Buộc đồng hồ dùng chữ màu trắng</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Hiển thị đồng hồ ở bên trái màn hình</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Cài đặt ngày &amp; giờ:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Hiển thị giây trên đồng hồ</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Hiển thị ngày trên đồng hồ</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Hiển thị giờ trên đồng hồ</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Thay đổi định dạng ngày và giờ (Cài đặt vùng)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Cài đặt vùng</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Giới thiệu về gói ngôn ngữ:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Được dịch sang tiếng Việt bởi những người đóng góp cho Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Dịch Tarnwick sang ngôn ngữ của bạn</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Bắt đầu</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Về Tarnwick phiên bản {}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Xem trang chủ của Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Mở</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Báo cáo sự cố/yêu cầu tính năng</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Báo cáo</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Ủng hộ nhà phát triển: Mời tôi một ly cà phê☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Mở trang</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Biểu tượng từ Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Trang web</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Đóng cài đặt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Distance of the clock from the corner (pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instead of it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clock of ours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Windows shows its own clock</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
