<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebProject</name>
    <message>
        <source>page_referenced_in_site</source>
        <translation>This page cannot be deleted: other pages of the site use it.</translation>
    </message>
</context>
</TS>
