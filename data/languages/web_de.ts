<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WebCommonMessages</name>
    <message>
        <source>Sample field %1</source>
        <translation>Beispielfeld %1</translation>
    </message>
    <message>
        <source>Sample list val %1</source>
        <translation>Beispielwert %1</translation>
    </message>
    <message>
        <source>Sample mail title</source>
        <translation>Beispiel-Mailbetreff</translation>
    </message>
    <message>
        <source>sample_menu %1</source>
        <translation>Menü %1</translation>
    </message>
    <message>
        <source>sample_sub_menu %1</source>
        <translation>Untermenü %1</translation>
    </message>
    <message>
        <source>Sample text</source>
        <translation>Beispieltext</translation>
    </message>
    <message>
        <source>New item %1</source>
        <translation>Neuer Artikel %1</translation>
    </message>
    <message>
        <source>Validate</source>
        <translation>Absenden</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search result</source>
        <translation>Suchergebnis</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>Success:Mail sended</source>
        <translation>Ihre Nachricht wurde gesendet</translation>
    </message>
    <message>
        <source>Error:Server connexion</source>
        <translation>Der Server ist nicht erreichbar</translation>
    </message>
</context>
</TS>
