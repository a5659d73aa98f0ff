// A box that offers its text selected (the editor's last command, a
// prompt's default answer) keeps it selected through the user's first click
// into it, so that what is typed next replaces the text, as it does without
// the click. A drag that selects part of it, a change of the text or the
// cursor moved by a key first gives the box back its own ways; a second
// click places the cursor as usual.
#pragma once

class QLineEdit;

namespace nv::shell {

// Selects the box's whole text and holds it so.
void Hold_Selected_Text(QLineEdit* box);

// A read-only line that tells a window's status: no Tab stop, and its
// start in view whatever the length of what it says (a box shows a text
// set into it from its end).
void Make_Status_Line(QLineEdit* line);

}  // namespace nv::shell
