# Turns a markdown file into a page of its own (html, GitHub's tables and
# links) with cmark-gfm, so that the page's link to it reads as a page.
# Run as: cmake -DCMARK=cmark-gfm -DIN=file.md -DOUT=file.html -DTITLE=text -P markdown_page.cmake
execute_process(COMMAND ${CMARK} --extension table --extension autolink --extension strikethrough ${IN}
                OUTPUT_VARIABLE body RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmark-gfm could not read ${IN}")
endif()
file(WRITE ${OUT} "<!doctype html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${TITLE}</title>
<link rel=\"icon\" href=\"data:,\">
<style>
body { margin: 0 auto; max-width: 52em; padding: 0.5em 1em 2em; background: #1b1b1b; color: #ddd;
       font: 16px/1.5 system-ui, sans-serif; }
a { color: #8cf; }
img { max-width: 100%; height: auto; image-rendering: pixelated; }
pre, code { font: 14px/1.35 ui-monospace, monospace; }
pre { overflow-x: auto; padding: 0.6em; background: #262626; }
table { border-collapse: collapse; display: block; overflow-x: auto; }
th, td { border: 1px solid #444; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
</style>
</head>
<body>
<p><a href=\"./\">Back to the page</a></p>
<main>
${body}</main>
</body>
</html>
")
