// What the frame's buttons need to lead somewhere: the enterprise U of the frame and a
// navigation to each section from the current address.

import { useCallback } from "react";
import { useLocation, useNavigate } from "react-router";
import { useChatContext } from "../../chat/ChatProvider";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { enterpriseSegmentOf } from "../../core/enterprise/enterprisePreferences";
import { sectionAddress, type Section } from "./sections";

/** The current enterprise's uuid, else the address's enterprise segment. */
export function useFrameEnterpriseUuid(): string {
  const { pathname } = useLocation();
  return useOptionalEnterpriseContext()?.enterprise?.uuid ?? enterpriseSegmentOf(pathname) ?? "";
}

export function useSectionNavigation(): (section: Section) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const { chats, currentChat } = useChatContext();
  return useCallback(
    (section: Section) => {
      const context = { enterpriseUuid, address: pathname + search, currentChatId: currentChat?.id ?? null, chats: Object.values(chats) };
      navigate(sectionAddress(section, context));
    },
    [navigate, enterpriseUuid, pathname, search, currentChat, chats],
  );
}
