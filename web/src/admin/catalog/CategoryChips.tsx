// Up to two category chips of a template, and "+n" for the rest.

import { useTranslation } from "../../kit/hooks/useTranslation";
import { cn } from "../../kit/cn";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import type { EnvironmentModelCategory } from "../../environments/environmentTemplates";
import { chipStyle } from "./modelFaces";

const SHOWN = 2;
const CHIP = "inline-flex items-center rounded-full border px-2 py-0.5 text-xs font-medium";

export function CategoryChips({ categories }: { categories: EnvironmentModelCategory[] }) {
  const { t } = useTranslation();
  const rest = categories.length - SHOWN;
  return (
    <div className="flex flex-wrap gap-1">
      {categories.slice(0, SHOWN).map((category, index) => {
        const style = chipStyle(category.color);
        return (
          <span key={`${category.name}-${index}`} data-slot="category-chip" className={cn(CHIP, !style && "bg-muted text-muted-foreground")} style={style ?? undefined}>
            {t(`cat_${category.name}`, category.name)}
          </span>
        );
      })}
      {rest > 0 && (
        <Tooltip>
          <TooltipTrigger asChild>
            <span data-slot="category-chip" className={cn(CHIP, "bg-muted text-muted-foreground")}>{`+${rest}`}</span>
          </TooltipTrigger>
          <TooltipContent>{`+${rest} categorias`}</TooltipContent>
        </Tooltip>
      )}
    </div>
  );
}
