// The error window: the text layout of a shown error and the form that shows it.
#pragma once

// Lays the message out for the window and shows it; answers whether the game should abort.
bool ShowForm(const char* text, bool mayContinue);

// Builds the window text of ShowForm: a rule of underscores, then the message line by line
// with CR LF line ends and tabs as 7 spaces. The result is a ZVAlloc block.
char* ShowForm_BuildText(const char* text);

class Code_Error {
public:
    static void Create();
    // Shows the text in a platform message window; answers 1, so every shown error aborts.
    static int Show(const char* text, bool mayContinue);
};
