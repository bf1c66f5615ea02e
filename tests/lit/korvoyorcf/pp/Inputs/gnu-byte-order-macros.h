order little __ORDER_LITTLE_ENDIAN__ big __ORDER_BIG_ENDIAN__ pdp __ORDER_PDP_ENDIAN__
byte __BYTE_ORDER__ float __FLOAT_WORD_ORDER__
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ && __FLOAT_WORD_ORDER__ == 4321
big endian
#endif
weak __GXX_WEAK__
