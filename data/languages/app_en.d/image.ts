<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TmsrlModuleImage</name>
    <message>
        <source>Component Name</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Image properties</source>
        <translation>Image properties</translation>
    </message>
    <message>
        <source>Double Click here to edit image</source>
        <translation>Double-click here to edit the image</translation>
    </message>
    <message>
        <source>The picture %1 is missing or cannot be read: choose it again.</source>
        <translation>The picture %1 is missing or cannot be read: choose it again.</translation>
    </message>
</context>
<context>
    <name>InspectorImage_general</name>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Has shadow</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>Reflect</source>
        <translation>Reflect</translation>
    </message>
</context>
<context>
    <name>inspect_image_generalClass</name>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Mouse over</translation>
    </message>
    <message>
        <source>Tooltip</source>
        <translation>Tooltip</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>Corner</source>
        <translation>Corner</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Enable gif animation</source>
        <translation>Enable GIF animation</translation>
    </message>
</context>
<context>
    <name>AsyncImageInsertion</name>
    <message>
        <source>%1: it cannot be read as a picture</source>
        <translation>%1: it cannot be read as a picture</translation>
    </message>
    <message>
        <source>the picture was not written</source>
        <translation>the picture was not written</translation>
    </message>
    <message>
        <source>These pictures could not be imported:&lt;br&gt;%1&lt;br&gt;Make room on the disk that holds your sites (or make it writable again) for those the disk refused, then import them again.</source>
        <translation>These pictures could not be imported:&lt;br&gt;%1&lt;br&gt;Make room on the disk that holds your sites (or make it writable again) for those the disk refused, then import them again.</translation>
    </message>
    <message>
        <source>The picture could not be written in the site's folder, so it was not pasted: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then paste it again.</source>
        <translation>The picture could not be written in the site's folder, so it was not pasted: %1.&lt;br&gt;Make room on the disk that holds your sites (or make it writable again), then paste it again.</translation>
    </message>
    <message>
        <source>Image import (%1)</source>
        <translation>Image import (%1)</translation>
    </message>
    <message>
        <source>format=%1 size=%2</source>
        <translation>
%1: %2</translation>
    </message>
    <message>
        <source>title paste image</source>
        <translation>Paste an image</translation>
    </message>
    <message>
        <source>Format %1</source>
        <translation>Format %1</translation>
    </message>
    <message>
        <source>Load image (%1/%2) '%3'</source>
        <translation>Load image (%1/%2) '%3'</translation>
    </message>
</context>
</TS>
