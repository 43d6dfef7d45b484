#pragma once
// What the game tells the page it runs in (web/library.js answers), and the
// few questions the page and its tests ask the game (exported to JavaScript).

extern "C" {
/// The first frame is on the screen: the page shows the game.
void zandori_page_started();
/// The game stopped (the player quit, the window was lost, an error): the page
/// says `message` over it.
void zandori_page_ended(const char* message);
/// The scenario scripts ran: the page's window.zandoriResult, with the lines
/// they printed.
void zandori_page_scripts_done(int passed, int failed, int exitCode);
/// Opens an http or https link in a new tab; false when the browser refused.
bool zandori_page_open_link(const char* url);
}
