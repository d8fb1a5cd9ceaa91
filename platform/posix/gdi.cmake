# gdi
