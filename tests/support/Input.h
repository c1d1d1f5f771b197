// Real input through SendInput, for tests that need what the system does
// with it (asynchronous key and button state, focus, capture).
//
// Under Wine 8 here: posted mouse messages leave the asynchronous button
// state up, so anything that reads GetAsyncKeyState needs SendInput; a
// modifier is read when a message is handled, so press it, pump, then
// release it (KeyChord does); activating a top-level window clears the
// modifier state. A program that read a button or key up with
// GetAsyncKeyState keeps that answer for 50 ms when the input comes from
// another process: a press sent right after a release may be taken there
// for one whose button is up again.
#pragma once

#include <windows.h>
#include <initializer_list>

// One key going down or up, as SendInput takes it (the navigation keys
// marked extended, as a keyboard sends them).
INPUT KeyInput(WORD vk, bool bUp);
void KeyDown(WORD vk);
void KeyUp(WORD vk);
// Down and up, pumping after each.
void KeyPress(WORD vk);
// The modifiers down (pumped), the key pressed (pumped), the modifiers up
// (pumped): e.g. KeyChord({VK_CONTROL}, 'C').
void KeyChord(std::initializer_list<WORD> modifiers, WORD vk);
// Types text as Unicode characters, pumping after each.
void TypeText(LPCWSTR lpszText);

// The cursor to a point in screen coordinates (a real move, WM_MOUSEMOVE).
// Presses and releases after it carry that point: Wine's X11 driver may
// move the cursor by itself to where the X server's pointer is (when a
// window appears under it, say), and a button sent then still comes where
// the test put the cursor, after a move back there.
void MouseMoveTo(POINT ptScreen);
// The cursor to the screen's bottom left corner, below the windows the
// tests place at the top left: nothing there tracks it (hot parts, tooltips)
// wherever an earlier test or program left it.
void MoveMouseAway();
void MouseDown(int nButton = 0); // 0 left, 1 right, 2 middle
void MouseUp(int nButton = 0);
// Move, press, release at a point of hWnd's client area, pumping between.
void ClickClient(HWND hWnd, POINT ptClient, int nButton = 0);
// A left double click there: two presses and releases sent at once, all
// bearing the same time, so that the system joins the presses however long
// the receiver takes over the first (its button reads up by then).
void DoubleClickClient(HWND hWnd, POINT ptClient);
