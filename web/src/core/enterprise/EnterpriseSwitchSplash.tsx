// The full-window layer shown while the page switches from one enterprise to another.
// The application frame renders it while the context's `switchSplash` is set.

import { ChevronsRight } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import type { EnterpriseGlance } from "./enterpriseContext";
import { useEnterpriseContext } from "./enterpriseContext";
import { BRAND_COLOUR } from "../../kit/colour/palette";

const AVATAR_SIZE = 76;
const SIDE_OFFSET = 110;

function GlanceAvatar({ glance }: { glance: EnterpriseGlance }) {
  return (
    <div
      className="flex items-center justify-center overflow-hidden rounded-full text-2xl font-bold text-white"
      style={{ width: AVATAR_SIZE, height: AVATAR_SIZE, backgroundColor: glance.photo ? undefined : glance.color }}
    >
      {glance.photo ? <img src={glance.photo} alt="" className="size-full object-cover" /> : glance.letter}
    </div>
  );
}

export function EnterpriseSwitchSplash() {
  const { switchSplash } = useEnterpriseContext();
  return (
    <AnimatePresence>
      {switchSplash ? (
        <motion.div
          key="enterprise-switch-splash"
          role="status"
          aria-label={switchSplash.to.name}
          className="fixed inset-0 flex items-center justify-center"
          style={{ zIndex: 999, backgroundColor: BRAND_COLOUR }}
          initial={{ opacity: 1 }}
          exit={{ opacity: 0, transition: { duration: 0.25 } }}
        >
          <motion.div
            className="absolute"
            style={{ x: -SIDE_OFFSET }}
            initial={{ scale: 0, opacity: 0 }}
            animate={{ scale: 1, opacity: 1 }}
            transition={{ type: "spring", delay: 0.25 }}
          >
            <GlanceAvatar glance={switchSplash.from} />
          </motion.div>
          <motion.div
            className="absolute text-white/80"
            animate={{ x: [-6, 6, -6] }}
            transition={{ duration: 1.2, repeat: Infinity }}
          >
            <ChevronsRight className="size-8" aria-hidden />
          </motion.div>
          <motion.div
            className="absolute flex flex-col items-center gap-3"
            style={{ x: SIDE_OFFSET }}
            initial={{ opacity: 0 }}
            animate={{ opacity: 1, scale: [0.92, 1.02, 0.92] }}
            exit={{ scale: 9, transition: { duration: 0.45 } }}
            transition={{ opacity: { delay: 0.45 }, scale: { duration: 1.2, repeat: Infinity } }}
          >
            <GlanceAvatar glance={switchSplash.to} />
            <span className="text-sm font-medium text-white">{switchSplash.to.name}</span>
          </motion.div>
        </motion.div>
      ) : null}
    </AnimatePresence>
  );
}
