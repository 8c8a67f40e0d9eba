<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebPageData</name>
    <message>
        <source>msg_previous_format_pages_kept %1</source>
        <translation>Pages of this site were made with an earlier version of Pavoline and have been converted. Their original files are kept, unchanged, in %1</translation>
    </message>
</context>
</TS>
