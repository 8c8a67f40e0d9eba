<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UIFlashVariablesEditor</name>
    <message>
        <source>Add a new variable</source>
        <translation>Add a new variable</translation>
    </message>
    <message>
        <source>Remove the current variable</source>
        <translation>Remove the current variable</translation>
    </message>
    <message>
        <source>Edit variables...</source>
        <translation>Edit variables...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>PhotoAlbumImageCollection</name>
    <message>
        <source>The album picture "%1" is not published: its file name cannot be used on a web server. Rename the file and add it to the album again.</source>
        <translation>The album picture "%1" is not published: its file name cannot be used on a web server. Rename the file and add it to the album again.</translation>
    </message>
    <message>
        <source>The album picture "%1" is not published: it is too large to be read. Make it smaller and add it to the album again.</source>
        <translation>The album picture "%1" is not published: it is too large to be read. Make it smaller and add it to the album again.</translation>
    </message>
</context>
</TS>
