<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Pelmora::IStatusBarControlPresenter</name>
    <message>
        <source>Phase A</source>
        <translation>Phase L1</translation>
    </message>
</context>
</TS>
