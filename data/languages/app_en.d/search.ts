<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>UISearchSettings</name>
    <message>
        <source>UISearchSettings</source>
        <translation>Search settings</translation>
    </message>
    <message>
        <source>No indexing  pages no linked by other pages</source>
        <translation>Index only the pages the home page leads to</translation>
    </message>
    <message>
        <source>Enable photo album indexation</source>
        <translation>Index the photo albums</translation>
    </message>
    <message>
        <source>You have to refresh your website to correctly apply following indexation options</source>
        <translation>Refresh your web site to apply the indexing options below</translation>
    </message>
    <message>
        <source>Index images filename</source>
        <translation>Index the images' file names</translation>
    </message>
    <message>
        <source>Indexing page meta titles</source>
        <translation>Index the pages' meta titles</translation>
    </message>
    <message>
        <source>Indexing page meta keywords</source>
        <translation>Index the pages' meta keywords</translation>
    </message>
    <message>
        <source>Indexing page meta description</source>
        <translation>Index the pages' meta descriptions</translation>
    </message>
</context>
</TS>
