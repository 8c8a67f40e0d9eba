# Reads names (one per line, UTF-8) and writes what a web-safe file name of
# each must be: percent-encoding with nothing kept but letters, digits and
# "-._~", "%" turned into "_", then the length, dot, ".php" and leading rules.
import sys
from urllib.parse import quote

for line in sys.stdin.read().split('\n')[:-1]:
    text = quote(line, safe='').replace('%', '_')
    dot = text.rfind('.')
    if dot >= 1:
        base, ext = text[:dot][:100], text[dot:]
        if ext.lower() != '.php':
            base = base.replace('.', '_')
        text = base + ext
    else:
        text = text[:100]
    if text.startswith('-') or text.startswith('.'):
        text = '_' + text
    print(text)
