# Static checks of a built Windows program. Source it with the project root as the
# working directory.

# exe_problems EXE: prints one line per way the program is not built as it should
# be; nothing when it is. The intro programs belong to the GUI subsystem (no console
# window beside the picture), import timeBeginPeriod and timeEndPeriod (the 1 ms
# timer period) and carry assets/intro.manifest (DPI awareness, the Windows versions);
# xm_render is a console program.
exe_problems() {
  local exe=$1 dump subsystem function
  # The 64-bit objdump reads 32-bit programs too.
  dump=$(x86_64-w64-mingw32-objdump -p "$exe")
  subsystem=$(sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p' <<<"$dump")
  case $(basename "$exe") in
    xm_render.exe)
      [ "$subsystem" = "(Windows CUI)" ] || echo "$exe: subsystem $subsystem, not the console's"
      ;;
    *)
      [ "$subsystem" = "(Windows GUI)" ] || echo "$exe: subsystem $subsystem, not the GUI's"
      for function in timeBeginPeriod timeEndPeriod; do
        grep -Eq "[[:space:]]$function\$" <<<"$dump" || echo "$exe: does not import $function"
      done
      grep -aqF -- "$(cat assets/intro.manifest)" "$exe" || echo "$exe: does not carry assets/intro.manifest"
      ;;
  esac
}
