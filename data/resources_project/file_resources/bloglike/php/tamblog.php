<?php
// Blog script of the Flash rendering. The Flash player is not part of this
// runtime, so its blog has no comments to keep: every request gets the
// answer of an empty blog, in the form the editor's comments manager reads.
header('Content-Type: text/xml; charset=UTF-8');
header('X-Content-Type-Options: nosniff');
echo '<?xml version="1.0" encoding="UTF-8"?>' . "\n"
    . "<is_blogslike>\n<comments>\n</comments>\n"
    . '<result_operation val="0"/>' . "\n"
    . '<error val="The blog of the Flash rendering keeps no comments."/>' . "\n"
    . "</is_blogslike>\n";
