// Nothing shared: the stand-in presenter is one file.
int presenter_stub_common;
