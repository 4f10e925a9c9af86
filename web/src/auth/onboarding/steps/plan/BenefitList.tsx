// A kind of plan's header and bullets.

import { Check } from "lucide-react";
import { useTranslation } from "../../../../kit/hooks/useTranslation";
import { PLAN_BENEFITS } from "./planBenefits";
import type { PlanKind } from "./planOffer";

export function BenefitList({ kind }: { kind: PlanKind }) {
  const { t } = useTranslation();
  const { header, bullets } = PLAN_BENEFITS[kind];
  return (
    <div className="flex flex-col gap-2 text-sm">
      {header && <p className="font-medium">{t(header.key, header.text)}</p>}
      <ul className="flex flex-col gap-1.5">
        {bullets.map((bullet) => (
          <li key={bullet.key} className="flex items-start gap-2">
            <Check aria-hidden className="mt-0.5 size-4 shrink-0 text-primary" />
            {t(bullet.key, bullet.text)}
          </li>
        ))}
      </ul>
    </div>
  );
}
