<?xml version="1.0" encoding="UTF-8"?>
<!-- Front stylesheet of the SWF compiler: turns a movie description (movie,
     background, font, frame, clip, ...) into swfml, one element per SWF record.
     Ids, depths and embedded fonts come from the swft extension module. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:swft="http://pavoline.invalid/swft"
    xmlns:str="http://exslt.org/strings"
    xmlns:math="http://exslt.org/math"
    extension-element-prefixes="swft"
    exclude-result-prefixes="swft str math">

  <xsl:output method="xml" indent="yes"/>

  <xsl:param name="quiet" select="'false'"/>

  <xsl:variable name="movie-version">
    <xsl:choose>
      <xsl:when test="/movie/@version"><xsl:value-of select="/movie/@version"/></xsl:when>
      <xsl:otherwise>7</xsl:otherwise>
    </xsl:choose>
  </xsl:variable>

  <!-- Anything without a better template is copied. -->
  <xsl:template match="*|@*|text()" priority="-1">
    <xsl:copy>
      <xsl:apply-templates select="@*|*|text()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="movie">
    <xsl:variable name="left">
      <xsl:choose>
        <xsl:when test="@left"><xsl:value-of select="@left * 20"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="top">
      <xsl:choose>
        <xsl:when test="@top"><xsl:value-of select="@top * 20"/></xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="right">
      <xsl:choose>
        <xsl:when test="@width"><xsl:value-of select="$left + @width * 20"/></xsl:when>
        <xsl:otherwise>6400</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="bottom">
      <xsl:choose>
        <xsl:when test="@height"><xsl:value-of select="$top + @height * 20"/></xsl:when>
        <xsl:otherwise>4800</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="compressed">
      <xsl:choose>
        <xsl:when test="@compressed = 'false'">0</xsl:when>
        <xsl:otherwise>1</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="framerate">
      <xsl:choose>
        <xsl:when test="@framerate"><xsl:value-of select="@framerate"/></xsl:when>
        <xsl:otherwise>12</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="frames">
      <xsl:choose>
        <xsl:when test="@frames"><xsl:value-of select="@frames"/></xsl:when>
        <xsl:otherwise>1</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <swf version="{$movie-version}" compressed="{$compressed}">
      <Header framerate="{$framerate}" frames="{$frames}">
        <size>
          <Rectangle left="{$left}" right="{$right}" top="{$top}" bottom="{$bottom}"/>
        </size>
        <tags>
          <xsl:if test="$movie-version = 8">
            <FileAttributes hasMetaData="{number(boolean(meta))}" useNetwork="{number(@local-access = 'network')}"/>
          </xsl:if>
          <xsl:apply-templates/>
          <End/>
        </tags>
      </Header>
    </swf>
  </xsl:template>

  <xsl:template match="background">
    <SetBackgroundColor>
      <color>
        <xsl:call-template name="color"/>
      </color>
    </SetBackgroundColor>
  </xsl:template>

  <xsl:template name="color">
    <Color>
      <xsl:attribute name="red">
        <xsl:choose>
          <xsl:when test="@red"><xsl:value-of select="@red"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 2, 2)"/></xsl:when>
          <xsl:otherwise>200</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="green">
        <xsl:choose>
          <xsl:when test="@green"><xsl:value-of select="@green"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 4, 2)"/></xsl:when>
          <xsl:otherwise>200</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="blue">
        <xsl:choose>
          <xsl:when test="@blue"><xsl:value-of select="@blue"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 6)"/></xsl:when>
          <xsl:otherwise>200</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
    </Color>
  </xsl:template>

  <xsl:template name="color-rgba">
    <Color>
      <xsl:attribute name="red">
        <xsl:choose>
          <xsl:when test="@red"><xsl:value-of select="@red"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 2, 2)"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="green">
        <xsl:choose>
          <xsl:when test="@green"><xsl:value-of select="@green"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 4, 2)"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="blue">
        <xsl:choose>
          <xsl:when test="@blue"><xsl:value-of select="@blue"/></xsl:when>
          <xsl:when test="@color">0x<xsl:value-of select="substring(@color, 6, 2)"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="alpha">
        <xsl:choose>
          <xsl:when test="@alpha"><xsl:value-of select="@alpha"/></xsl:when>
          <xsl:when test="string-length(@color) = 9">0x<xsl:value-of select="substring(@color, 8, 2)"/></xsl:when>
          <xsl:otherwise>255</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
    </Color>
  </xsl:template>

  <!-- An embedded font: outlines, metrics and kerning from the system's font engine. -->
  <xsl:template match="font[@import]">
    <xsl:variable name="id">
      <xsl:choose>
        <xsl:when test="@id"><xsl:value-of select="swft:map-id(@id)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="swft:next-id()"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="offset">
      <xsl:choose>
        <xsl:when test="@symbol = 'true'">-61440</xsl:when>
        <xsl:otherwise>0</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:apply-templates select="swft:import-ttf(string(@import), string(@glyphs), string(@name), number($offset))" mode="makeswf">
      <xsl:with-param name="id" select="$id"/>
    </xsl:apply-templates>
    <xsl:if test="parent::library">
      <xsl:apply-templates select="@*" mode="export">
        <xsl:with-param name="id" select="$id"/>
      </xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <xsl:template match="/" mode="makeswf">
    <xsl:param name="id"/>
    <xsl:apply-templates mode="makeswf">
      <xsl:with-param name="id" select="$id"/>
    </xsl:apply-templates>
  </xsl:template>

  <xsl:template match="ttf" mode="makeswf">
    <xsl:param name="id"/>
    <DefineFont2 objectID="{$id}">
      <xsl:copy-of select="DefineFont2/@*[name() != 'objectID']"/>
      <xsl:copy-of select="DefineFont2/*"/>
    </DefineFont2>
  </xsl:template>

  <!-- A device font: no outlines. -->
  <xsl:template match="font" priority="-1">
    <xsl:variable name="id">
      <xsl:choose>
        <xsl:when test="@id"><xsl:value-of select="swft:map-id(@id)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="swft:next-id()"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <DefineFont2 objectID="{$id}" isShiftJIS="0" isUnicode="0" isANSII="0" wideGlyphOffsets="0" italic="0" bold="0" language="1" name="{@name}"/>
  </xsl:template>

  <xsl:template match="library">
    <xsl:apply-templates/>
  </xsl:template>

  <xsl:template match="@id" mode="export">
    <xsl:param name="id"/>
    <Export count="1">
      <symbols>
        <Symbol objectID="{$id}" name="{.}"/>
      </symbols>
    </Export>
  </xsl:template>

  <xsl:template match="@*" mode="export" priority="-1"/>

  <xsl:template match="frame">
    <xsl:apply-templates/>
    <xsl:if test="@name">
      <FrameLabel label="{@name}"/>
    </xsl:if>
    <ShowFrame/>
  </xsl:template>

  <xsl:template match="clip" priority="-1">
    <xsl:variable name="id">
      <xsl:choose>
        <xsl:when test="@id"><xsl:value-of select="swft:map-id(@id)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="swft:next-id()"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <DefineSprite objectID="{$id}" frames="1">
      <tags>
        <xsl:apply-templates/>
        <End/>
      </tags>
    </DefineSprite>
    <xsl:if test="parent::library">
      <xsl:apply-templates select="@*" mode="export">
        <xsl:with-param name="id" select="$id"/>
      </xsl:apply-templates>
    </xsl:if>
  </xsl:template>

  <xsl:template match="stop">
    <DoAction>
      <actions>
        <Stop/>
        <EndAction/>
      </actions>
    </DoAction>
  </xsl:template>

  <xsl:template match="meta" xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
    <Metadata>
      <rdf:RDF>
        <rdf:Description rdf:about="">
          <xsl:apply-templates select="@*" mode="meta"/>
          <xsl:copy-of select="*"/>
        </rdf:Description>
      </rdf:RDF>
    </Metadata>
  </xsl:template>

  <xsl:template match="@title" mode="meta" xmlns:dc="http://purl.org/dc/elements/1.1/">
    <dc:title><xsl:value-of select="."/></dc:title>
  </xsl:template>

  <xsl:template match="@description" mode="meta" xmlns:dc="http://purl.org/dc/elements/1.1/">
    <dc:description><xsl:value-of select="."/></dc:description>
  </xsl:template>

  <xsl:template match="*|@*|text()" mode="meta" priority="-1"/>

  <!-- Remapping the ids of imported records. -->
  <xsl:template match="@objectID|@fontRef|@sprite" mode="idmap">
    <xsl:attribute name="{name()}"><xsl:value-of select="swft:map-id(.)"/></xsl:attribute>
  </xsl:template>

  <xsl:template match="text()" mode="idmap" priority="-1">
    <xsl:copy/>
  </xsl:template>

  <xsl:template match="@*" mode="idmap" priority="-1">
    <xsl:copy/>
  </xsl:template>

  <xsl:template match="*" mode="idmap" priority="-1">
    <xsl:copy>
      <xsl:apply-templates select="@*|node()" mode="idmap"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="ShapeSetup" mode="shape">
    <ShapeSetup fillStyle0="1" fillStyle1="2" lineStyle="1">
      <xsl:copy-of select="@*|*"/>
    </ShapeSetup>
  </xsl:template>

  <xsl:template match="*|@*|text()" mode="shape" priority="-1">
    <xsl:copy-of select="."/>
  </xsl:template>

</xsl:stylesheet>
