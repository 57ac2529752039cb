<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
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
        <translation>Tarnwick 설정</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>시계 다시 불러오기</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Tarnwick 다시 시작</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Tarnwick 숨기기</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Tarnwick 종료</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>일반 설정:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>자동으로 업데이트 확인</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>사용 가능한 업데이트 자동 설치</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>완전히 조용한 업데이트 사용</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>업데이트 제공자 신뢰성 검사 건너뛰기 (권장하지 않음, 사용자 책임)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>시스템 트레이에 Tarnwick 표시</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>대체 시계 정렬 (작동하지 않을 수 있음)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>시작 시 동작 변경</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>변경</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;최신 버전으로 업데이트하세요!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>업데이트 설치</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>시계 설정:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>전체 화면 모드에서 시계 숨기기</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>RDP 클라이언트가 활성화되어 있으면 시계 숨기기</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>시계를 항상 화면 아래쪽에 표시</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>작업 표시줄이 자동으로 숨겨지도록 설정된 경우에도 시계 표시</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>월 위에 표시되는 하이픈/대시 수정</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>시계 글자를 항상 흰색으로 표시</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>화면 왼쪽에 시계 표시</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>날짜 및 시간 설정:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>시계에 초 표시</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>시계에 날짜 표시</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>시계에 시간 표시</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>날짜 및 시간 형식 변경 (국가별 설정)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>국가별 설정</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>언어 팩 정보:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Tarnwick 기여자들이 한국어로 번역했습니다</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Tarnwick을 여러분의 언어로 번역하기</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Tarnwick 버전 {0} 정보:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Tarnwick 홈페이지 방문</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>문제 신고/기능 요청</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>신고</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>개발자 후원하기: 커피 한 잔 사 주세요☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>페이지 열기</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>아이콘 제공: Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>웹페이지</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>설정 닫기</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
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
