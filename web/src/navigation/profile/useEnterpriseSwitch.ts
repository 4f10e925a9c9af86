// Switching to another of the user's enterprises from the profile menu, and creating a new
// one to switch to. The server is told first: when it refuses, the tab stays where it is.

import { useCallback, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { switchEnterprise } from "../../core/enterprise/enterpriseApi";
import { useEnterpriseContext, type Enterprise } from "../../core/enterprise/enterpriseContext";
import { useCreateEnterprise } from "../../core/enterprise/enterpriseQueries";
import { clearEnvironmentSelection } from "../../core/enterprise/environmentSelection";
import { useAuth } from "../../core/session/AuthProvider";

export const SWITCH_DELAY_MS = 50;

export const NEW_ENTERPRISE_NAME = "Meu Espaco de Trabalho";

export interface EnterpriseSwitch {
  /** A switch is running: the menu's trigger is disabled meanwhile. */
  switching: boolean;
  /** Ignored for the current enterprise and while a switch runs. */
  switchTo: (target: Enterprise) => void;
  createAndSwitch: () => Promise<void>;
}

/** `closeMenus` closes every menu before anything else happens. */
export function useEnterpriseSwitch(closeMenus: () => void): EnterpriseSwitch {
  const navigate = useNavigate();
  const { user } = useAuth();
  const { enterprise, beginManualEnterpriseSwitch, handleEnterpriseChange, setIsManualEnterpriseSwitching } = useEnterpriseContext();
  const { mutateAsync: createEnterprise } = useCreateEnterprise();
  const [switching, setSwitching] = useState(false);
  const running = useRef(false);

  const enter = useCallback(
    async (target: Enterprise) => {
      clearEnvironmentSelection();
      const change = handleEnterpriseChange(target);
      void navigate(`/c/${target.uuid}`);
      await change;
    },
    [handleEnterpriseChange, navigate],
  );

  const run = useCallback(
    async (target: Enterprise) => {
      setSwitching(true);
      beginManualEnterpriseSwitch(target.uuid);
      try {
        const switched = await switchEnterprise(target.id).then(
          () => true,
          () => false,
        );
        if (switched) await enter(target);
        else setIsManualEnterpriseSwitching(false);
      } finally {
        running.current = false;
        setSwitching(false);
      }
    },
    [beginManualEnterpriseSwitch, setIsManualEnterpriseSwitching, enter],
  );

  const switchTo = useCallback(
    (target: Enterprise) => {
      if (running.current || target.id === enterprise?.id) return;
      running.current = true;
      closeMenus();
      setTimeout(() => void run(target), SWITCH_DELAY_MS);
    },
    [enterprise?.id, closeMenus, run],
  );

  const createAndSwitch = useCallback(async () => {
    closeMenus();
    if (!user) return;
    try {
      const created = await createEnterprise({
        name: NEW_ENTERPRISE_NAME,
        user_id: user.id,
        description: "description",
        photo: "",
        links: [],
        is_new_enterprise: true,
      });
      if (!created.uuid) return;
      await switchEnterprise(created.id);
      await enter(created);
    } catch (error) {
      console.error("Error creating enterprise:", error);
    }
  }, [closeMenus, user, createEnterprise, enter]);

  return { switching, switchTo, createAndSwitch };
}
