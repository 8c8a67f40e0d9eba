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
</context>
</TS>
