# SPDX-License-Identifier: GPL-3.0-or-later
# Sums the resident memory of /proc/PID/smaps by kind of mapping; prints "part NAME KiB".
/^[0-9a-f]+-[0-9a-f]+ / {
  path = $6
  if (path == "") part = "anon"
  else if (path == "[heap]") part = "heap"
  else if (path ~ /^\[/) part = "other"
  else if (path ~ /libQt6/ || path ~ /qt6\/plugins/) part = "qt-libs"
  else if (path ~ /fontconfig|fonts\/|\.(ttf|otf|pcf|pfb)/) part = "fonts"
  else if (path ~ /\.so/) part = "other-libs"
  else if (path ~ /SYSV|memfd|shm/) part = "x-shm"
  else part = "program"
  next
}
/^Rss:/ { rss[part] += $2 }
END { for (p in rss) print "part", p, rss[p] }
