/* The size-oriented Windows programs take the plain mixing and conversion paths: the
   compiler's processor-feature table reads empty here, so every run-time test of a
   vector extension fails. The plain paths give the same samples and pixels as the
   vector ones; the compiler runtime's own detection costs over 5 KB of model tables.
   These are the names and layout through which code compiled with GCC reads the table. */
struct __processor_model {
    unsigned int vendor, type, subtype;
    unsigned int features[1];
};
struct __processor_model __cpu_model;
unsigned int __cpu_features2[8];
int __cpu_indicator_init(void) { return 0; }
