<?xml version="1.0" encoding="UTF-8"?>
<!-- Front stylesheet of the SWF compiler: turns a movie description (movie,
     background, font, frame, clip, ...) into swfml, one element per SWF record.
     Ids, depths and embedded fonts come from the swft extension module. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:swft="http://pavoline.invalid/swft"
    xmlns:str="http://exslt.org/strings"
    xmlns:math="http://exslt.org/math"
    xmlns:svg="http://www.w3.org/2000/svg"
    xmlns:xlink="http://www.w3.org/1999/xlink"
    xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
    xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd"
    extension-element-prefixes="swft"
    exclude-result-prefixes="swft str math svg xlink inkscape sodipodi">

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
    <xsl:if test="@class">
      <xsl:call-template name="register-class">
        <xsl:with-param name="class" select="@class"/>
        <xsl:with-param name="linkage-id" select="@id"/>
      </xsl:call-template>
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


  <!-- Variables set at load time. -->
  <xsl:template match="string" mode="set">
    <PushData><items><StackString value="{@name}"/><StackString value="{@value}"/></items></PushData>
    <SetVariable/>
  </xsl:template>

  <xsl:template match="number" mode="set">
    <PushData><items><StackString value="{@name}"/><StackDouble value="{@value}"/></items></PushData>
    <SetVariable/>
  </xsl:template>

  <xsl:template match="boolean" mode="set">
    <PushData><items><StackString value="{@name}"/><StackBoolean value="{number(@value = 'true' or @value = '1')}"/></items></PushData>
    <SetVariable/>
  </xsl:template>

  <xsl:template match="*" mode="set" priority="-1"/>

  <xsl:template name="translation">
    <xsl:param name="scale" select="1"/>
    <transform>
      <Transform scaleX="{$scale}" scaleY="{$scale}">
        <xsl:attribute name="transX">
          <xsl:choose>
            <xsl:when test="@x"><xsl:value-of select="@x * 20"/></xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:attribute name="transY">
          <xsl:choose>
            <xsl:when test="@y"><xsl:value-of select="@y * 20"/></xsl:when>
            <xsl:otherwise>0</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
      </Transform>
    </transform>
  </xsl:template>

  <!-- Placing an object; a depth used before is freed first and the placement morphs. -->
  <xsl:template match="place">
    <xsl:variable name="depth" select="@depth"/>
    <xsl:variable name="used" select="(preceding-sibling::place | ../preceding-sibling::frame/place)[@depth = $depth]"/>
    <xsl:if test="$used">
      <RemoveObject2 depth="{@depth}"/>
    </xsl:if>
    <PlaceObject2 objectID="{swft:map-id(@id)}" depth="{@depth}">
      <xsl:if test="$used">
        <xsl:attribute name="morph">1</xsl:attribute>
      </xsl:if>
      <xsl:if test="@name">
        <xsl:attribute name="name"><xsl:value-of select="@name"/></xsl:attribute>
      </xsl:if>
      <xsl:if test="string|number|boolean">
        <xsl:attribute name="allflags1">0x200</xsl:attribute>
      </xsl:if>
      <xsl:call-template name="translation">
        <xsl:with-param name="scale">
          <xsl:choose>
            <xsl:when test="@scale"><xsl:value-of select="@scale"/></xsl:when>
            <xsl:otherwise>1</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:if test="string|number|boolean">
        <events>
          <Event flags1="0x200">
            <actions>
              <xsl:apply-templates select="string|number|boolean" mode="set"/>
              <EndAction/>
            </actions>
          </Event>
          <Event/>
        </events>
      </xsl:if>
    </PlaceObject2>
  </xsl:template>

  <!-- Moving or scaling an object placed before. -->
  <xsl:template match="transform">
    <xsl:variable name="id" select="@id"/>
    <PlaceObject2 replace="1" objectID="{swft:map-id(@id)}" depth="{preceding-sibling::place[@id = $id][1]/@depth}">
      <xsl:call-template name="translation">
        <xsl:with-param name="scale">
          <xsl:choose>
            <xsl:when test="@scale"><xsl:value-of select="@scale"/></xsl:when>
            <xsl:otherwise>1</xsl:otherwise>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
    </PlaceObject2>
  </xsl:template>

  <!-- Text fields. -->
  <xsl:template match="textfield">
    <xsl:variable name="id" select="swft:map-id(@id)"/>
    <xsl:variable name="x"><xsl:choose><xsl:when test="@x"><xsl:value-of select="@x * 20"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></xsl:variable>
    <xsl:variable name="y"><xsl:choose><xsl:when test="@y"><xsl:value-of select="@y * 20"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></xsl:variable>
    <xsl:variable name="width"><xsl:choose><xsl:when test="@width"><xsl:value-of select="@width * 20"/></xsl:when><xsl:otherwise>100</xsl:otherwise></xsl:choose></xsl:variable>
    <xsl:variable name="height"><xsl:choose><xsl:when test="@height"><xsl:value-of select="@height * 20"/></xsl:when><xsl:otherwise>100</xsl:otherwise></xsl:choose></xsl:variable>
    <DefineEditText objectID="{$id}" wordWrap="1" multiLine="1" fontRef="{swft:map-id(@font)}">
      <xsl:attribute name="fontHeight">
        <xsl:choose><xsl:when test="@size"><xsl:value-of select="@size * 20"/></xsl:when><xsl:otherwise>240</xsl:otherwise></xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="leading">
        <xsl:choose><xsl:when test="@leading"><xsl:value-of select="@leading * 20"/></xsl:when><xsl:otherwise>20</xsl:otherwise></xsl:choose>
      </xsl:attribute>
      <xsl:copy-of select="@password|@readOnly|@autoSize|@notSelectable|@hasBorder|@isHTML|@useOutlines|@maxLength|@align|@leftMargin|@rightMargin|@indent|@variableName|@wordWrap|@multiLine"/>
      <xsl:choose>
        <xsl:when test="*|text()">
          <xsl:attribute name="initialText"><xsl:apply-templates select="*|text()" mode="htmltext"/></xsl:attribute>
        </xsl:when>
        <xsl:when test="@text">
          <xsl:attribute name="initialText"><xsl:value-of select="@text"/></xsl:attribute>
        </xsl:when>
      </xsl:choose>
      <size>
        <Rectangle left="{$x}" right="{$x + $width}" top="{$y}" bottom="{$y + $height}"/>
      </size>
      <color>
        <xsl:call-template name="color-rgba"/>
      </color>
    </DefineEditText>
    <xsl:if test="$movie-version &gt; 7">
      <xsl:call-template name="text-settings">
        <xsl:with-param name="id" select="$id"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="text-settings">
    <xsl:param name="id"/>
    <CSMTextSettings objectID="{$id}" useFlashType="{number(@render = 'advanced')}">
      <xsl:attribute name="gridFit">
        <xsl:choose>
          <xsl:when test="@gridFit = 'sub-pixel'">2</xsl:when>
          <xsl:when test="@gridFit = 'pixel'">1</xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="thickness">
        <xsl:choose>
          <xsl:when test="@thickness &lt; -200">-200</xsl:when>
          <xsl:when test="@thickness &gt; 200">200</xsl:when>
          <xsl:when test="@thickness"><xsl:value-of select="@thickness"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
      <xsl:attribute name="sharpness">
        <xsl:choose>
          <xsl:when test="@sharpness &lt; -400">-400</xsl:when>
          <xsl:when test="@sharpness &gt; 400">400</xsl:when>
          <xsl:when test="@sharpness"><xsl:value-of select="@sharpness"/></xsl:when>
          <xsl:otherwise>0</xsl:otherwise>
        </xsl:choose>
      </xsl:attribute>
    </CSMTextSettings>
  </xsl:template>

  <xsl:template match="*" mode="htmltext">
    <xsl:text>&lt;</xsl:text><xsl:value-of select="name()"/>
    <xsl:apply-templates select="@*" mode="htmltext"/>
    <xsl:text>&gt;</xsl:text>
    <xsl:apply-templates select="*|text()" mode="htmltext"/>
    <xsl:text>&lt;/</xsl:text><xsl:value-of select="name()"/><xsl:text>&gt;</xsl:text>
  </xsl:template>

  <xsl:template match="@*" mode="htmltext">
    <xsl:text> </xsl:text><xsl:value-of select="name()"/>="<xsl:value-of select="."/>"<xsl:text/>
  </xsl:template>

  <xsl:template match="text()" mode="htmltext">
    <xsl:value-of select="."/>
  </xsl:template>

  <xsl:template match="video">
    <DefineVideoStream objectID="{swft:map-id(@id)}" smoothing="{number(boolean(@smoothing))}">
      <xsl:attribute name="frames"><xsl:choose><xsl:when test="@frames"><xsl:value-of select="@frames"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></xsl:attribute>
      <xsl:attribute name="width"><xsl:choose><xsl:when test="@width"><xsl:value-of select="@width"/></xsl:when><xsl:otherwise>160</xsl:otherwise></xsl:choose></xsl:attribute>
      <xsl:attribute name="height"><xsl:choose><xsl:when test="@height"><xsl:value-of select="@height"/></xsl:when><xsl:otherwise>120</xsl:otherwise></xsl:choose></xsl:attribute>
      <xsl:attribute name="deblocking"><xsl:choose><xsl:when test="@deblocking"><xsl:value-of select="@deblocking"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></xsl:attribute>
      <xsl:attribute name="codec"><xsl:choose><xsl:when test="@codec"><xsl:value-of select="@codec"/></xsl:when><xsl:otherwise>0</xsl:otherwise></xsl:choose></xsl:attribute>
    </DefineVideoStream>
  </xsl:template>

  <xsl:template match="scale-grid">
    <xsl:if test="$movie-version &gt;= 8">
      <DefineScalingGrid objectID="{swft:map-id(@id)}">
        <splitter>
          <Rectangle left="{@x * 20}" right="{(@x + @width) * 20}" top="{@y * 20}" bottom="{(@y + @height) * 20}"/>
        </splitter>
      </DefineScalingGrid>
    </xsl:if>
  </xsl:template>

  <!-- Script helpers: an empty sprite exported under the compiler's package prefix,
       whose initialisation actions do the work. -->
  <xsl:template name="init-sprite">
    <xsl:param name="name"/>
    <xsl:param name="actions"/>
    <xsl:variable name="id" select="swft:next-id()"/>
    <DefineSprite objectID="{$id}" frames="1">
      <tags>
        <ShowFrame/>
        <End/>
      </tags>
    </DefineSprite>
    <Export count="1">
      <symbols>
        <Symbol objectID="{$id}" name="__Packages.pavoline.{$name}"/>
      </symbols>
    </Export>
    <DoInitAction sprite="{$id}">
      <actions>
        <xsl:copy-of select="$actions"/>
        <EndAction/>
      </actions>
    </DoInitAction>
  </xsl:template>

  <xsl:template name="register-class">
    <xsl:param name="class"/>
    <xsl:param name="linkage-id"/>
    <xsl:variable name="path" select="str:tokenize($class, '.')"/>
    <xsl:call-template name="init-sprite">
      <xsl:with-param name="name" select="concat('registerClass.', $linkage-id)"/>
      <xsl:with-param name="actions">
        <Dictionary>
          <strings>
            <String value="Object"/>
            <String value="registerClass"/>
            <String value="{$linkage-id}"/>
            <xsl:for-each select="$path">
              <String value="{.}"/>
            </xsl:for-each>
          </strings>
        </Dictionary>
        <PushData><items><StackDictionaryLookup index="3"/></items></PushData>
        <GetVariable/>
        <xsl:for-each select="$path[position() &gt; 1]">
          <PushData><items><StackDictionaryLookup index="{position() + 3}"/></items></PushData>
          <GetMember/>
        </xsl:for-each>
        <PushData><items><StackDictionaryLookup index="2"/><StackInteger value="2"/><StackDictionaryLookup index="0"/></items></PushData>
        <GetVariable/>
        <PushData><items><StackDictionaryLookup index="1"/></items></PushData>
        <CallMethod/>
        <Pop/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="call">
    <xsl:variable name="object"><xsl:choose><xsl:when test="@object"><xsl:value-of select="@object"/></xsl:when><xsl:otherwise>Main</xsl:otherwise></xsl:choose></xsl:variable>
    <xsl:variable name="method"><xsl:choose><xsl:when test="@method"><xsl:value-of select="@method"/></xsl:when><xsl:otherwise>main</xsl:otherwise></xsl:choose></xsl:variable>
    <xsl:call-template name="init-sprite">
      <xsl:with-param name="name" select="concat('call.', $object, '.', $method)"/>
      <xsl:with-param name="actions">
        <PushData><items><StackInteger value="0"/><StackString value="{@object}"/></items></PushData>
        <GetVariable/>
        <PushData><items><StackString value="{@method}"/></items></PushData>
        <CallMethod/>
        <Pop/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="set">
    <xsl:if test="$quiet != 'true'">
      <xsl:message>"set" is deprecated, please use assignments in place</xsl:message>
    </xsl:if>
    <xsl:call-template name="init-sprite">
      <xsl:with-param name="name" select="concat('set.', @name, '.', @member)"/>
      <xsl:with-param name="actions">
        <PushData><items><StackString value="_root"/></items></PushData>
        <GetVariable/>
        <PushData><items><StackString value="{@name}"/></items></PushData>
        <GetMember/>
        <PushData><items><StackString value="{@member}"/><StackString value="{@value}"/></items></PushData>
        <SetMember/>
      </xsl:with-param>
    </xsl:call-template>
  </xsl:template>

  <xsl:template match="import">
    <xsl:variable name="tag">
      <xsl:choose>
        <xsl:when test="$movie-version &gt;= 8">ImportAssets2</xsl:when>
        <xsl:otherwise>Import</xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:element name="{$tag}">
      <xsl:attribute name="url"><xsl:value-of select="@url"/></xsl:attribute>
      <xsl:if test="$movie-version &gt;= 8">
        <xsl:attribute name="reserved1">1</xsl:attribute>
        <xsl:attribute name="reserved2">0</xsl:attribute>
      </xsl:if>
      <symbols>
        <xsl:if test="@symbol">
          <Symbol objectID="{swft:map-id(@symbol)}" name="{@symbol}"/>
        </xsl:if>
        <xsl:if test="@file">
          <xsl:apply-templates select="swft:document(@file)//Export/symbols/Symbol" mode="import"/>
        </xsl:if>
      </symbols>
    </xsl:element>
  </xsl:template>

  <xsl:template match="Symbol" mode="import">
    <Symbol objectID="{swft:map-id(@name)}" name="{@name}"/>
  </xsl:template>

  <!-- Clips and sounds taken from files, by the file's extension. -->
  <xsl:template match="clip[@import]|sound[@import]">
    <xsl:variable name="id">
      <xsl:choose>
        <xsl:when test="@id"><xsl:value-of select="swft:map-id(@id)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="swft:next-id()"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="file" select="string(@import)"/>
    <xsl:variable name="ext" select="translate(substring-after(substring($file, string-length($file) - 4), '.'), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')"/>
    <xsl:choose>
      <xsl:when test="@mask">
        <xsl:apply-templates select="swft:import-jpega($file, string(@mask))" mode="makeswf"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:when test="$ext = 'jpg' or $ext = 'jpeg'">
        <xsl:apply-templates select="swft:import-jpeg($file)" mode="makeswf"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:when test="$ext = 'png'">
        <xsl:apply-templates select="swft:import-png($file)" mode="makeswf"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:when test="$ext = 'swf'">
        <xsl:apply-templates select="swft:document($file)" mode="makeswf"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:when test="$ext = 'svg'">
        <xsl:apply-templates select="document($file)/svg:svg" mode="svg"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:when test="$ext = 'mp3'">
        <xsl:apply-templates select="swft:import-mp3($file)" mode="makeswf"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
      </xsl:when>
      <xsl:otherwise>
        <xsl:message>WARNING: Cannot import <xsl:value-of select="$file"/> (unknown extension), skipping.</xsl:message>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:if test="parent::library">
      <xsl:apply-templates select="@*" mode="export"><xsl:with-param name="id" select="$id"/></xsl:apply-templates>
    </xsl:if>
    <xsl:if test="@class">
      <xsl:call-template name="register-class">
        <xsl:with-param name="class" select="@class"/>
        <xsl:with-param name="linkage-id" select="@id"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- Tags of an imported movie: global ones stay at the top, frame ones go into its sprite. -->
  <xsl:template match="SetBackgroundColor" mode="sprite-global"/>

  <xsl:template match="DoAction|End|FrameLabel|PlaceObject|PlaceObject2|RemoveObject|RemoveObject2|ShowFrame|SoundStreamBlock|SoundStreamHead|StartSound" mode="sprite-global"/>

  <xsl:template match="node()" mode="sprite-global" priority="-1">
    <xsl:apply-templates select="." mode="idmap"/>
  </xsl:template>

  <xsl:template match="DoAction|End|FrameLabel|PlaceObject|PlaceObject2|RemoveObject|RemoveObject2|ShowFrame|SoundStreamBlock|SoundStreamHead|StartSound" mode="sprite-local">
    <xsl:apply-templates select="." mode="idmap"/>
  </xsl:template>

  <xsl:template match="node()" mode="sprite-local" priority="-1"/>

  <xsl:template match="ShapeSetup" mode="shape">
    <ShapeSetup fillStyle0="1" fillStyle1="2" lineStyle="1">
      <xsl:copy-of select="@*|*"/>
    </ShapeSetup>
  </xsl:template>

  <xsl:template match="*|@*|text()" mode="shape" priority="-1">
    <xsl:copy-of select="."/>
  </xsl:template>

  <!-- SVG drawings: every group, shape and text becomes a sprite of its own,
       defined first (mode queue, children before parents) and then placed. -->
  <xsl:template name="transform">
    <transform>
      <xsl:choose>
        <xsl:when test="string(@transform) != ''">
          <xsl:copy-of select="swft:transform(string(@transform))"/>
        </xsl:when>
        <xsl:otherwise>
          <Transform transX="0" transY="0"/>
        </xsl:otherwise>
      </xsl:choose>
    </transform>
  </xsl:template>

  <xsl:template name="placeObject">
    <xsl:variable name="ref">
      <xsl:choose>
        <xsl:when test="self::svg:use"><xsl:value-of select="substring-after(@xlink:href, '#')"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="@id"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="label">
      <xsl:choose>
        <xsl:when test="starts-with(@inkscape:label, '#')"><xsl:value-of select="substring(@inkscape:label, 2)"/></xsl:when>
        <xsl:when test="@inkscape:label"><xsl:value-of select="@inkscape:label"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="@id"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <PlaceObject2 objectID="{swft:map-id($ref)}" depth="{swft:next-depth()}">
      <xsl:if test="$label != ''">
        <xsl:attribute name="name"><xsl:value-of select="$label"/></xsl:attribute>
      </xsl:if>
      <xsl:choose>
        <xsl:when test="self::svg:use"><xsl:call-template name="transform"/></xsl:when>
        <xsl:otherwise><transform><Transform transX="0" transY="0"/></transform></xsl:otherwise>
      </xsl:choose>
    </PlaceObject2>
  </xsl:template>

  <xsl:template name="wrapElement">
    <xsl:param name="innerid"/>
    <DefineSprite objectID="{swft:map-id(@id)}" frames="1">
      <tags>
        <PlaceObject2 objectID="{$innerid}" depth="{swft:next-depth()}">
          <xsl:call-template name="transform"/>
        </PlaceObject2>
        <ShowFrame/>
        <End/>
      </tags>
    </DefineSprite>
  </xsl:template>

  <xsl:template name="exportElement">
    <Export count="1">
      <symbols>
        <Symbol objectID="{swft:map-id(@id)}" name="{@id}"/>
      </symbols>
    </Export>
    <xsl:if test="string(@class) != ''">
      <xsl:call-template name="register-class">
        <xsl:with-param name="class" select="@class"/>
        <xsl:with-param name="linkage-id" select="@id"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template match="svg:svg" mode="svg">
    <xsl:param name="id"/>
    <xsl:apply-templates mode="queue"/>
    <DefineSprite objectID="{$id}" frames="1">
      <tags>
        <xsl:apply-templates mode="placement"/>
        <ShowFrame/>
        <End/>
      </tags>
    </DefineSprite>
  </xsl:template>

  <xsl:template match="svg:g|svg:path|svg:rect|svg:use|svg:text|svg:flowRoot" mode="queue">
    <xsl:apply-templates mode="queue"/>
    <xsl:apply-templates select="." mode="definition"/>
  </xsl:template>

  <xsl:template match="svg:g|svg:path|svg:rect|svg:use|svg:text|svg:flowRoot" mode="placement">
    <xsl:call-template name="placeObject"/>
  </xsl:template>

  <xsl:template match="svg:g" mode="definition" priority="-1">
    <xsl:choose>
      <xsl:when test="string(@transform) != '' and @transform != 'translate(0,0)'">
        <xsl:variable name="inner" select="swft:next-id()"/>
        <DefineSprite objectID="{$inner}" frames="1">
          <tags>
            <xsl:apply-templates mode="placement"/>
            <ShowFrame/>
            <End/>
          </tags>
        </DefineSprite>
        <xsl:call-template name="wrapElement">
          <xsl:with-param name="innerid" select="$inner"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <DefineSprite objectID="{swft:map-id(@id)}" frames="1">
          <tags>
            <xsl:apply-templates mode="placement"/>
            <ShowFrame/>
            <End/>
          </tags>
        </DefineSprite>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:call-template name="exportElement"/>
  </xsl:template>

  <xsl:template match="svg:path" mode="definition">
    <xsl:variable name="inner" select="swft:next-id()"/>
    <xsl:copy-of select="swft:path(string(@d), $inner, string(@style))"/>
    <xsl:call-template name="wrapElement">
      <xsl:with-param name="innerid" select="$inner"/>
    </xsl:call-template>
    <xsl:call-template name="exportElement"/>
  </xsl:template>

  <xsl:template match="svg:rect" mode="definition">
    <xsl:variable name="inner" select="swft:next-id()"/>
    <xsl:variable name="x" select="round(sum(@x) * 20)"/>
    <xsl:variable name="y" select="round(sum(@y) * 20)"/>
    <xsl:variable name="w" select="round(sum(@width) * 20)"/>
    <xsl:variable name="h" select="round(sum(@height) * 20)"/>
    <xsl:variable name="style" select="swft:css(string(@style))"/>
    <DefineShape3 objectID="{$inner}">
      <bounds>
        <Rectangle left="{$x}" right="{$x + $w}" top="{$y}" bottom="{$y + $h}"/>
      </bounds>
      <styles>
        <StyleList>
          <xsl:copy-of select="$style/tmp/*"/>
        </StyleList>
      </styles>
      <shapes>
        <Shape>
          <edges>
            <ShapeSetup x="{$x}" y="{$y}" fillStyle0="1" lineStyle="1"/>
            <LineTo x="{$w}" y="0"/>
            <LineTo x="0" y="{$h}"/>
            <LineTo x="{-$w}" y="0"/>
            <LineTo x="0" y="{-$h}"/>
            <ShapeSetup/>
          </edges>
        </Shape>
      </shapes>
    </DefineShape3>
    <xsl:call-template name="wrapElement">
      <xsl:with-param name="innerid" select="$inner"/>
    </xsl:call-template>
    <xsl:call-template name="exportElement"/>
  </xsl:template>

  <xsl:template match="svg:flowRoot" mode="definition">
    <xsl:variable name="inner" select="swft:next-id()"/>
    <xsl:variable name="region" select="svg:flowRegion/svg:rect[1]"/>
    <xsl:variable name="x" select="round(sum($region/@x) * 20)"/>
    <xsl:variable name="y" select="round(sum($region/@y) * 20)"/>
    <DefineEditText objectID="{$inner}" wordWrap="1" multiLine="1" readOnly="1" fontRef="{swft:map-id('vera')}" fontHeight="240" leading="40" variableName="">
      <xsl:attribute name="initialText"><xsl:apply-templates select="svg:flowPara" mode="svg-text"/></xsl:attribute>
      <size>
        <Rectangle left="{$x}" right="{$x + round(sum($region/@width) * 20)}" top="{$y}" bottom="{$y + round(sum($region/@height) * 20)}"/>
      </size>
      <color>
        <Color red="0" green="0" blue="0" alpha="255"/>
      </color>
    </DefineEditText>
    <xsl:call-template name="wrapElement">
      <xsl:with-param name="innerid" select="$inner"/>
    </xsl:call-template>
    <xsl:call-template name="exportElement"/>
  </xsl:template>

  <xsl:template match="svg:text" mode="definition">
    <xsl:variable name="inner" select="swft:next-id()"/>
    <xsl:variable name="x" select="round(sum(@x) * 20)"/>
    <xsl:variable name="y" select="round(sum(@y) * 20)"/>
    <DefineEditText objectID="{$inner}" readOnly="1" autoSize="1" fontRef="{swft:map-id('vera')}" fontHeight="240" variableName="">
      <xsl:attribute name="initialText"><xsl:apply-templates mode="svg-text"/></xsl:attribute>
      <size>
        <Rectangle left="{$x}" right="{$x}" top="{$y}" bottom="{$y}"/>
      </size>
      <color>
        <Color red="0" green="0" blue="0" alpha="255"/>
      </color>
    </DefineEditText>
    <xsl:call-template name="wrapElement">
      <xsl:with-param name="innerid" select="$inner"/>
    </xsl:call-template>
    <xsl:call-template name="exportElement"/>
  </xsl:template>

  <xsl:template match="svg:flowRegion|svg:flowPara" mode="svg-text">
    <xsl:apply-templates mode="svg-text"/>
  </xsl:template>

  <xsl:template match="svg:tspan[1]" mode="svg-text">
    <xsl:apply-templates mode="svg-text"/>
  </xsl:template>

  <xsl:template match="svg:tspan" mode="svg-text">
    <xsl:text>&#10;</xsl:text>
    <xsl:apply-templates mode="svg-text"/>
  </xsl:template>

  <xsl:template match="text()" mode="svg-text">
    <xsl:copy/>
  </xsl:template>

  <xsl:template match="*|@*|text()" mode="svg" priority="-1"/>
  <xsl:template match="*|@*|text()" mode="queue" priority="-1"/>
  <xsl:template match="*|@*|text()" mode="placement" priority="-1"/>

</xsl:stylesheet>
