// SPDX-License-Identifier: MIT
// Korean texts. The two rows new in 2.4 have no Korean text yet and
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
    {"Tarnwick Settings", "Tarnwick 설정"},
    {"Reload Clocks", "시계 다시 불러오기"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Tarnwick 다시 시작"},
    {"Hide Tarnwick", "Tarnwick 숨기기"},
    {"Quit Tarnwick", "Tarnwick 종료"},
    {"General Settings:", "일반 설정:"},
    {"Automatically check for updates", "자동으로 업데이트 확인"},
    {"Automatically install available updates", "사용 가능한 업데이트 자동 설치"},
    {"Enable really silent updates", "완전히 조용한 업데이트 사용"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "업데이트 제공자 신뢰성 검사 건너뛰기 (권장하지 않음, 사용자 책임)"},
    {"Show Tarnwick on system tray", "시스템 트레이에 Tarnwick 표시"},
    {"Alternative clock alignment (may not work)", "대체 시계 정렬 (작동하지 않을 수 있음)"},
    {"Change startup behaviour", "시작 시 동작 변경"},
    {"Change", "변경"},
    {"<b>Update to the lastest version!</b>", "<b>최신 버전으로 업데이트하세요!</b>"},
    {"Install update", "업데이트 설치"},
    {"Clock Settings:", "시계 설정:"},
    {"Hide the clock in fullscreen mode", "전체 화면 모드에서 시계 숨기기"},
    {"Hide the clock when RDP client is active", "RDP 클라이언트가 활성화되어 있으면 시계 숨기기"},
    {"Force the clock to be at the bottom of the screen", "시계를 항상 화면 아래쪽에 표시"},
    {"Show the clock when the taskbar is set to hide automatically",
     "작업 표시줄이 자동으로 숨겨지도록 설정된 경우에도 시계 표시"},
    {"Fix the hyphen/dash showing over the month", "월 위에 표시되는 하이픈/대시 수정"},
    {"Force the clock to have white text", "시계 글자를 항상 흰색으로 표시"},
    {"Show the clock at the left of the screen", "화면 왼쪽에 시계 표시"},
    {"Date & Time Settings:", "날짜 및 시간 설정:"},
    {"Show seconds on the clock", "시계에 초 표시"},
    {"Show date on the clock", "시계에 날짜 표시"},
    {"Show time on the clock", "시계에 시간 표시"},
    {"Change date and time format (Regional settings)", "날짜 및 시간 형식 변경 (국가별 설정)"},
    {"Regional settings", "국가별 설정"},
    {"About the language pack:", "언어 팩 정보:"},
    {"Translated to English by Pemberlow", "Tarnwick 기여자들이 한국어로 번역했습니다"},
    {"Translate Tarnwick to your language", "Tarnwick을 여러분의 언어로 번역하기"},
    {"Get started", "시작하기"},
    {"About Tarnwick version {0}:", "Tarnwick 버전 {0} 정보:"},
    {"View Tarnwick's homepage", "Tarnwick 홈페이지 방문"},
    {"Open", "열기"},
    {"Report an issue/request a feature", "문제 신고/기능 요청"},
    {"Report", "신고"},
    {"Support the dev: Give me a coffee☕", "개발자 후원하기: 커피 한 잔 사 주세요☕"},
    {"Open page", "페이지 열기"},
    {"Icons by Icons8", "아이콘 제공: Icons8"},
    {"Webpage", "웹페이지"},
    {"Close settings", "설정 닫기"},
    {"Close", "닫기"},
};

}  // namespace

// Builds the Korean catalogue from the two tables above on the first call and returns that same
// object on later calls. A row pairs the English text, which serves as the key, with its Korean
// text. The 2 rows of lang2_4 and the 46 of lang2_3 share no English text, so neither table
// overrides the other. Control runs from the caller through buildCatalogue once, and after that
// straight to the stored object.
const Catalogue& lang_ko()
{
    // A function-local static is initialised when control first reaches it, so a run that never
    // asks for Korean never builds this catalogue. C++ makes threads that arrive together wait for
    // one initialisation. If buildCatalogue throws, the object counts as not built and the next
    // call tries again.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // The reference stays valid until static objects are destroyed at program exit. The caller
    // doesn't own it and must not delete it.
    return catalogue;
}

}  // namespace tarnwick
