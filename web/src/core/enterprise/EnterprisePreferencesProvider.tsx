// The enterprise's preferences, loaded whenever the address enters another enterprise and
// saved whole on every layout change. An answer that comes back after the address left
// its enterprise, and a failed save that later changes have overtaken, change nothing.
// Until the address's enterprise has loaded, layout changes stay on the page: saving the
// whole object then would write another enterprise's preferences, or a partial object.

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useLocation } from "react-router";
import type { CardPanelSize } from "../currentEnvironment/environment";
import { useAsRef } from "../../kit/hooks/useAsRef";
import {
  areaKeyOf,
  enterpriseSegmentOf,
  fetchEnterprisePreferences,
  panelSizeIn,
  saveEnterprisePreferences,
  type AreaKey,
  type EnterprisePreferences,
} from "./enterprisePreferences";

export interface EnterprisePreferencesValue {
  preferences: EnterprisePreferences;
  getLayoutForPath: (address: string) => CardPanelSize;
  updateLayout: (area: AreaKey | string, size: CardPanelSize) => void;
  mergePreferences: (partial: EnterprisePreferences) => void;
  areaKeyOf: (address: string) => AreaKey;
}

const EnterprisePreferencesContext = createContext<EnterprisePreferencesValue | null>(null);

export function EnterprisePreferencesProvider({ children }: { children: ReactNode }) {
  const segment = enterpriseSegmentOf(useLocation().pathname);
  const segmentRef = useAsRef(segment);
  const [preferences, setPreferences] = useState<EnterprisePreferences>({});
  const preferencesRef = useRef(preferences);
  // Counts the local changes, so that a failed save knows whether it was overtaken.
  const revision = useRef(0);
  // The enterprise segment whose preferences the object holds from the server.
  const loadedFor = useRef<string | null>(null);

  const replace = useCallback((next: EnterprisePreferences) => {
    preferencesRef.current = next;
    setPreferences(next);
  }, []);

  useEffect(() => {
    if (!segment) return;
    let left = false;
    fetchEnterprisePreferences().then(
      (loaded) => {
        if (left || loaded === null) return;
        revision.current += 1;
        loadedFor.current = segment;
        replace(loaded);
      },
      () => undefined,
    );
    return () => {
      left = true;
    };
  }, [segment, replace]);

  const updateLayout = useCallback(
    (area: string, size: CardPanelSize) => {
      const previous = preferencesRef.current;
      const next = { ...previous, [area]: { ...previous[area], card_painel_size: size } };
      revision.current += 1;
      const saved = revision.current;
      const savedFor = segmentRef.current;
      replace(next);
      if (loadedFor.current !== savedFor) return;
      saveEnterprisePreferences(next).catch(() => {
        if (revision.current === saved && segmentRef.current === savedFor) replace(previous);
      });
    },
    [replace, segmentRef],
  );

  const mergePreferences = useCallback(
    (partial: EnterprisePreferences) => {
      revision.current += 1;
      replace({ ...preferencesRef.current, ...partial });
    },
    [replace],
  );

  const value = useMemo<EnterprisePreferencesValue>(
    () => ({
      preferences,
      getLayoutForPath: (address) => panelSizeIn(preferences, areaKeyOf(address)),
      updateLayout,
      mergePreferences,
      areaKeyOf,
    }),
    [preferences, updateLayout, mergePreferences],
  );

  return <EnterprisePreferencesContext.Provider value={value}>{children}</EnterprisePreferencesContext.Provider>;
}

export function useEnterprisePreferences(): EnterprisePreferencesValue {
  const value = useContext(EnterprisePreferencesContext);
  if (!value) throw new Error("useEnterprisePreferences must be used within EnterprisePreferencesProvider");
  return value;
}
