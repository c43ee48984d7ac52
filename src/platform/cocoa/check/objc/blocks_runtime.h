// GNUstep asks for this header when blocks are on; the check calls no blocks runtime function.
