// Renders kit components the way the application frame hosts them: a translation instance
// with no tables (lookups show their default texts), the tooltip provider and a router.

import { render, type RenderOptions } from "@testing-library/react";
import { createInstance } from "i18next";
import type { ReactElement, ReactNode } from "react";
import { I18nextProvider, initReactI18next } from "react-i18next";
import { MemoryRouter } from "react-router";
import { TooltipProvider } from "../ui/tooltip";

export function testTranslations(language = "pt-BR") {
  const instance = createInstance();
  void instance.use(initReactI18next).init({ lng: language, fallbackLng: "pt-BR", resources: {}, interpolation: { escapeValue: false } });
  return instance;
}

export function KitFrame({ children, language = "pt-BR", path = "/" }: { children: ReactNode; language?: string; path?: string }) {
  return (
    <I18nextProvider i18n={testTranslations(language)}>
      <MemoryRouter initialEntries={[path]}>
        <TooltipProvider>{children}</TooltipProvider>
      </MemoryRouter>
    </I18nextProvider>
  );
}

export function renderKit(ui: ReactElement, { language, path, ...options }: RenderOptions & { language?: string; path?: string } = {}) {
  return render(ui, { wrapper: ({ children }) => <KitFrame language={language} path={path}>{children}</KitFrame>, ...options });
}
