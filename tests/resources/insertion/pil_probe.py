# Prints "name width height format" for each image file given, as PIL reads it.
import sys
from PIL import Image

for path in sys.argv[1:]:
    with Image.open(path) as image:
        print(path.rsplit('/', 1)[-1], image.size[0], image.size[1], image.format)
