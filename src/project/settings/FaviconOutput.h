#pragma once

// The site's favicon as browsers ask for it: whatever picture the user
// chose, published as a 32 by 32 icon ("favicon.ico" at the site's root).
// The picture's own part the user cropped is kept; its size and
// proportions are not.

class ImageReference;

// Gives the favicon its icon output (size, format); when that changes what
// is published, the picture is made again at the next publication.
void makeFaviconOutput(ImageReference &favicon);
