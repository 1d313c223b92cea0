/* Lists the visible top-level windows of the Wine desktop it runs on, one a
 * line: "handle<TAB>left top right bottom<TAB>client's left top width
 * height<TAB>class<TAB>title" (UTF-8, screen pixels), then the foreground
 * window's handle.
 * Inside a Wine virtual desktop the programs' windows are not X windows, so
 * the end-to-end test asks Windows itself which windows are up and where. */
#include <cstdio>
#include <windows.h>

static BOOL CALLBACK Una(HWND finestra, LPARAM dato) {
  static_cast<void>(dato);
  if (!IsWindowVisible(finestra)) return TRUE;
  RECT r;
  if (!GetWindowRect(finestra, &r)) return TRUE;
  RECT c;
  POINT o = {0, 0};
  if (!GetClientRect(finestra, &c) || !ClientToScreen(finestra, &o)) return TRUE;
  wchar_t titolo[512] = L"";
  wchar_t classe[256] = L"";
  GetWindowTextW(finestra, titolo, 512);
  GetClassNameW(finestra, classe, 256);
  char t[2048], k[1024];
  WideCharToMultiByte(CP_UTF8, 0, titolo, -1, t, static_cast<int>(sizeof t), nullptr, nullptr);
  WideCharToMultiByte(CP_UTF8, 0, classe, -1, k, static_cast<int>(sizeof k), nullptr, nullptr);
  std::printf("%llu\t%ld %ld %ld %ld\t%ld %ld %ld %ld\t%s\t%s\n",
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(finestra)), r.left, r.top, r.right,
              r.bottom, o.x, o.y, c.right, c.bottom, k, t);
  return TRUE;
}

int main() {
  EnumWindows(Una, 0);
  HWND davanti = GetForegroundWindow();
  std::printf("foreground\t%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(davanti)));
  return 0;
}
