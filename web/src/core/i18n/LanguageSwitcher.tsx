// The public pages' language switch: a globe with the language's label and a menu of both languages.

import { Check, Globe } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { languageLabel, SUPPORTED_LANGUAGES } from "./languages";
import { setLocalLanguage } from "./userLanguage";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";

export function LanguageSwitcher({ short = false, className }: { short?: boolean; className?: string }) {
  const { i18n } = useTranslation();
  const current = languageLabel(i18n.language);
  const currentTag = SUPPORTED_LANGUAGES.find((tag) => languageLabel(tag) === current);
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <Button variant="ghost" size="sm" className={className} aria-label={current.label}>
          <Globe aria-hidden />
          {short ? current.short : current.label}
        </Button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">
        {SUPPORTED_LANGUAGES.map((tag) => (
          <DropdownMenuItem key={tag} onSelect={() => setLocalLanguage(tag)}>
            {languageLabel(tag).label}
            {tag === currentTag && <Check className="ml-auto" aria-hidden />}
          </DropdownMenuItem>
        ))}
      </DropdownMenuContent>
    </DropdownMenu>
  );
}
