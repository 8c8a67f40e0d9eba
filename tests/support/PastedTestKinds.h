#pragma once

// Lets the test box kind stand for the text and image kinds when the page
// canvas makes a component from pasted text or a pasted picture: text goes
// into the caption of the language asked for, a picture's reference into the
// caption of the empty language code.
void installPastedTestKinds();
void removePastedTestKinds();
