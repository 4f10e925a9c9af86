// Covers the page with the splash until the user's language has arrived (the page below
// stays mounted and goes on loading), keeps the user's theme in step with the server, and
// shares the user's language.

import { createContext, useContext, useMemo, type ReactNode } from "react";
import { useOptionalEnterpriseContext } from "../enterprise/enterpriseContext";
import { useAuth } from "../session/AuthProvider";
import { SplashScreen } from "../splash/SplashScreen";
import { useThemeQuery } from "../theme/themeQuery";
import { FALLBACK_LANGUAGE } from "./languages";
import { useLanguageQuery } from "./languageQuery";

interface LanguageState {
  /** The user's language tag, "pt-BR" until the server has said otherwise. */
  langUser: string;
}

const LanguageContext = createContext<LanguageState | null>(null);

export function LanguageProvider({ children }: { children: ReactNode }) {
  const { isAuthenticated, generation } = useAuth();
  const enterpriseState = useOptionalEnterpriseContext();
  const enterprise = enterpriseState?.enterprise ?? null;
  const enterpriseReady = enterprise !== null && !enterpriseState?.isEnterpriseLoading;

  const language = useLanguageQuery(isAuthenticated, enterpriseReady, generation);
  useThemeQuery(isAuthenticated, enterprise?.id ?? null, generation);

  const langUser = language.data ?? FALLBACK_LANGUAGE;
  const value = useMemo(() => ({ langUser }), [langUser]);

  return (
    <LanguageContext.Provider value={value}>
      {children}
      {language.isLoading && <SplashScreen />}
    </LanguageContext.Provider>
  );
}

export function useLanguageContext(): LanguageState {
  const state = useContext(LanguageContext);
  if (!state) throw new Error("useLanguageContext must be used within an EnterpriseProvider");
  return state;
}
