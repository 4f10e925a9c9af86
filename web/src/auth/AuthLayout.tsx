// The frame of the public account pages: the form column with the logo, the language switcher
// and the legal footer, beside a decorative brand panel on wide screens.

import type { ReactNode } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import { LanguageSwitcher } from "../core/i18n/LanguageSwitcher";
import { LogoFullW, OxelFundo, OxelIcon } from "../kit/brand/logos";
import { settings } from "../core/settings";

export function LegalFooter() {
  const { t } = useTranslation();
  return (
    <footer className="flex flex-col items-center gap-1 text-center text-xs text-muted-foreground">
      <p>{t("protected_by_encryption", "Seus dados são protegidos por criptografia.")}</p>
      <p className="flex gap-3">
        <a href={settings.terms_url} target="_blank" rel="noopener noreferrer" className="underline-offset-4 hover:underline">
          {t("terms_footer_link", "Termos de uso")}
        </a>
        <a href={settings.privacy_url} target="_blank" rel="noopener noreferrer" className="underline-offset-4 hover:underline">
          {t("privacy_footer_link", "Política de privacidade")}
        </a>
      </p>
    </footer>
  );
}

export function AuthLayout({ hero, children }: { hero: ReactNode; children: ReactNode }) {
  return (
    <div className="flex min-h-dvh bg-background text-foreground">
      <div className="flex flex-1 flex-col px-6 py-6 sm:px-10">
        <header className="flex items-center justify-between">
          <OxelIcon className="size-9" />
          <LanguageSwitcher short />
        </header>
        <main className="mx-auto flex w-full max-w-sm flex-1 flex-col justify-center gap-6 py-10">{children}</main>
        <LegalFooter />
      </div>
      <aside className="relative hidden flex-1 overflow-hidden lg:flex">
        <OxelFundo />
        <div className="relative flex flex-1 flex-col justify-between p-12 text-white">
          <LogoFullW />
          {hero}
        </div>
      </aside>
    </div>
  );
}
