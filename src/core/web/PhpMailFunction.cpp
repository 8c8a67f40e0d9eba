#include "core/web/PhpMailFunction.h"

#include <QStringList>

QString phpMailFunctionText(const QString &customBody, bool latin)
{
    QStringList lines;
    lines << QStringLiteral("function is_pv_mail($sender, $to, $title, $content)")
          << QStringLiteral("{")
          << QStringLiteral("$sender=str_replace(array(\"\\r\",\"\\n\"),'',$sender);")
          << QStringLiteral("$title=str_replace(array(\"\\r\",\"\\n\"),'',$title);");
    if (!customBody.isEmpty()) {
        lines << customBody;
    } else {
        const QString contentType = latin ? QStringLiteral("Content-Type: text/plain;")
                                          : QStringLiteral("Content-Type: text/plain;charset=UTF-8");
        if (latin) {
            // utf8_decode is deprecated since PHP 8.2.
            lines << QStringLiteral("$content=function_exists('mb_convert_encoding')?"
                                    "mb_convert_encoding($content,'ISO-8859-1','UTF-8'):"
                                    "utf8_decode($content);");
        }
        lines << QStringLiteral("$headers='';")
              << QStringLiteral("$headers.='From:'.$sender.'") << QStringLiteral("';")
              << QStringLiteral("$headers.='Return-Path:'.$sender.'") << QStringLiteral("';")
              << QStringLiteral("$headers.='") + contentType << QStringLiteral("';")
              // mail() runs its fifth argument through a shell: only a plain
              // address goes there.
              << QStringLiteral("if (filter_var($sender,FILTER_VALIDATE_EMAIL) && "
                                "preg_match('/^[A-Za-z0-9._+-]+@[A-Za-z0-9.-]+$/',$sender))")
              << QStringLiteral("{")
              << QStringLiteral("$supplementaire='-f'.escapeshellarg($sender);")
              << QStringLiteral("if (@mail($to,$title,$content,$headers,$supplementaire)) return true;")
              << QStringLiteral("}")
              << QStringLiteral("if (@mail($to,$title,$content,$headers)) return true;")
              << QStringLiteral("$headers='';")
              << QStringLiteral("$headers.='") + contentType << QStringLiteral("';")
              << QStringLiteral("if (@mail($to,$title,$content,$headers)) return true;");
    }
    lines << QStringLiteral("return false;") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
